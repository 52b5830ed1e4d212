/*
 * Drives the street-directory window (TFCeps) over a seeded installation, with scripted dialogs
 * recording every message. init seeds an access row, two neighbourhoods, two cities and five
 * streets out of name order, then builds the TDm that each window is created from. The Consulta
 * tab binds the grid and navigator to query(), the Cadastro tab binds them to table(), and tests
 * switch tabs with showPage. Searching moves the query's current row without filtering it. When
 * the window is opened with an AddressTarget whose table is inserting or editing, a copy button
 * writes the current street into that table and accepts the window.
 */
#include "FormTesting.h"
#include "TestInstallation.h"
#include "churches/ChurchForms.h"
#include "churches/TFCeps.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMaskEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using churches::TFCeps;
using Entry = ui::ScriptedDialogs::Entry;
using State = db::DataSet::State;

namespace {

// One seeded street; campinas selects Centro and Campinas, otherwise Jardim and Recife.
struct Street {
    const char* cep;
    const char* tipo;
    const char* nome;
    bool campinas; // else Recife
};

// Stored out of order on purpose; by name: Andrade, Aurora, Ávila, Barão, Costa.
const Street kStreets[] = {
    {"13030-300", "Rua", "Costa Aguiar", true},     {"50010-000", "Rua", "Aurora", false},
    {"13010-100", "Rua", "Barão de Jaguara", true}, {"13040-400", "Pça", "Ávila", true},
    {"13020-200", "Ave", "Andrade Neves", true},
};

} // namespace

// Fixtures are rebuilt per test: init creates the installation and TDm, and cleanup destroys the
// form, the TDm and the installation in that order.
class TestCeps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layoutAndGridColumns();
    void searchPositionsWithoutHiding_data();
    void searchPositionsWithoutHiding();
    void switchingTheSearchOrderClearsAndResorts();
    void addAndAlterWorkOnTheCadastroTab();
    void savedStreetShowsItsNamesAndState();
    void incompleteOrDuplicateEntryIsRefused_data();
    void incompleteOrDuplicateEntryIsRefused();
    void consultOnlySaveIsRefused_data();
    void consultOnlySaveIsRefused();
    void copyButtonIsHiddenWithoutAPendingTarget();
    void copyWritesTheAddressAndCloses_data();
    void copyWritesTheAddressAndCloses();
    void f5OnADropDownOpensItsRegister_data();
    void f5OnADropDownOpensItsRegister();

private:
    db::Database& db() { return *m_db; }
    TFCeps* open(const churches::AddressTarget& target = {}); // null unless it became the active window
    // Looks up a named child of the current form through require.
    template <typename T> T* child(const char* name) const { return require<T>(m_form.get(), QLatin1String(name)); }
    QStringList gridColumn(int column) const;
    QLineEdit* searchBox() const { return child<QLineEdit>("consultaEdit"); }
    QToolButton* button(const char* name) const { return child<QToolButton>(name); }
    void fillNewStreet(const QString& tipo, const QString& nome, const QString& cep);

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    // Built over *m_db after seeding and passed to every TFCeps, so it must outlive m_form.
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFCeps> m_form;
    ui::ScriptedDialogs m_dialogs;
    // Ids returned by init's inserts, compared later against stored foreign keys.
    qint64 m_centro = 0, m_jardim = 0, m_campinas = 0, m_recife = 0;
};

void TestCeps::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    // A logged-in access row; consultOnlySaveIsRefused adds a later row with Login false and
    // expects saving to be refused after it.
    db().insert(QStringLiteral("TbAcesso"), {{QStringLiteral("Usuario"), QStringLiteral("sacrium")},
                                             {QStringLiteral("Data"), QDate(2024, 3, 1)},
                                             {QStringLiteral("HoraInicio"), QTime(8, 0)},
                                             {QStringLiteral("Login"), true}});
    m_centro = db().insert(QStringLiteral("TbBairro"), {{QStringLiteral("Bairro"), QStringLiteral("Centro")}});
    m_jardim = db().insert(QStringLiteral("TbBairro"), {{QStringLiteral("Bairro"), QStringLiteral("Jardim")}});
    m_campinas = db().insert(QStringLiteral("TbCidade"),
                             {{QStringLiteral("Cidade"), QStringLiteral("Campinas")}, {QStringLiteral("UF"), "SP"}});
    m_recife = db().insert(QStringLiteral("TbCidade"),
                           {{QStringLiteral("Cidade"), QStringLiteral("Recife")}, {QStringLiteral("UF"), "PE"}});
    // Inserted in kStreets order, so the grid's name order must come from sorting, not from
    // insertion.
    for (const Street& s : kStreets)
        db().insert(QStringLiteral("TbCeps"), {{QStringLiteral("Cep"), QString::fromUtf8(s.cep)},
                                               {QStringLiteral("Tipo"), QString::fromUtf8(s.tipo)},
                                               {QStringLiteral("Nome"), QString::fromUtf8(s.nome)},
                                               {QStringLiteral("CdBairro"), s.campinas ? m_centro : m_jardim},
                                               {QStringLiteral("CdCidade"), s.campinas ? m_campinas : m_recife}});
    // Created after all the seed rows are in place.
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestCeps::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Destroyed in reverse order of use: form, then TDm, then the installation that owns the
    // database.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

TFCeps* TestCeps::open(const churches::AddressTarget& target)
{
    // Replacing m_form destroys any earlier window; target is passed on unchanged.
    m_form = std::make_unique<TFCeps>(*m_dm, nullptr, target);
    return showActive(*m_form) ? m_form.get() : nullptr;
}

QStringList TestCeps::gridColumn(int column) const
{
    auto* grid = child<ui::DbGrid>("cepsGrid");
    QStringList texts;
    // Reads display text through the grid's model, so columns joined from TbBairro and TbCidade
    // appear as names.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, column).data().toString();
    return texts;
}

void TestCeps::fillNewStreet(const QString& tipo, const QString& nome, const QString& cep)
{
    typeText(child<ui::DbEdit>("tipoEdit"), tipo);
    typeText(child<ui::DbEdit>("nomeEdit"), nome);
    auto* cepBox = child<ui::DbMaskEdit>("cepEdit");
    // Focus and then key clicks let the mask edit insert its separator: typing 13050500 stores
    // 13050-500.
    cepBox->setFocus();
    QTest::keyClicks(cepBox, cep);
}

void TestCeps::layoutAndGridColumns()
{
    QVERIFY(open());
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Ceps"));
    auto* tabs = child<QTabWidget>("paginas");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Consulta"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Cadastro"));
    // The window opens on Consulta, with focus in the search box and the name search chosen.
    QCOMPARE(m_form->currentPage(), TFCeps::Consulta);
    QCOMPARE(m_form->focusWidget(), searchBox());
    QCOMPARE(child<QLabel>("consultaLabel")->text(), QStringLiteral("Nome:"));
    QVERIFY(child<QRadioButton>("nomeRadio")->isChecked());

    auto* grid = child<ui::DbGrid>("cepsGrid");
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"Cep", "Tipo", "Nome", "Bairro", "Cidade", "UF"}));
    // Sorted by name with accents ignored, so Ávila falls between Aurora and Barão.
    QCOMPARE(gridColumn(2), QStringList({"Andrade Neves", "Aurora", "Ávila", "Barão de Jaguara", "Costa Aguiar"}));
    // Only Aurora is a Recife street, so row 1 alone shows Jardim and PE.
    QCOMPARE(gridColumn(3), QStringList({"Centro", "Jardim", "Centro", "Centro", "Centro"}));
    QCOMPARE(gridColumn(5), QStringList({"SP", "PE", "SP", "SP", "SP"}));
    // The grid and navigator are bound to the query on Consulta and to the table on Cadastro.
    QCOMPARE(grid->dataSet(), &m_form->query());
    QCOMPARE(child<ui::DbNavigator>("navigator")->dataSet(), &m_form->query());

    m_form->showPage(TFCeps::Cadastro);
    QCOMPARE(grid->dataSet(), &m_form->table());
    QCOMPARE(child<ui::DbNavigator>("navigator")->dataSet(), &m_form->table());
    // The table is also ordered by name.
    QCOMPARE(gridColumn(2), QStringList({"Andrade Neves", "Aurora", "Ávila", "Barão de Jaguara", "Costa Aguiar"}));
}

void TestCeps::searchPositionsWithoutHiding_data()
{
    // Each row types into the search box and names the CEP the query should land on.
    QTest::addColumn<bool>("byCep");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectedCep");
    QTest::newRow("name, exact start") << false << "Au"
                                       << "50010-000";
    // Av matches Ávila because the comparison ignores accents.
    QTest::newRow("name, accent-blind") << false << "Av"
                                        << "13040-400";
    // Case and accents are ignored, so barao finds Barão de Jaguara.
    QTest::newRow("name, lower case") << false << "barao"
                                      << "13010-100";
    // No name starts with Bz, so the next name after it, Costa Aguiar, becomes current.
    QTest::newRow("name, between two") << false << "Bz"
                                       << "13030-300";
    // Past every name, the last row stays current.
    QTest::newRow("name, past the end") << false << "Zz"
                                        << "13030-300";
    // 130 matches three CEPs, and the lowest, 13010-100, is taken.
    QTest::newRow("cep, prefix") << true << "130"
                                 << "13010-100";
    QTest::newRow("cep, longer prefix") << true << "1302"
                                        << "13020-200";
    // 13025 falls between 13020-200 and 13030-300 and lands on the latter.
    QTest::newRow("cep, between two") << true << "13025"
                                      << "13030-300";
    // Only 50010-000 starts with 5, and it is also the last row.
    QTest::newRow("cep, last") << true << "5"
                               << "50010-000";
}

void TestCeps::searchPositionsWithoutHiding()
{
    QFETCH(bool, byCep);
    QFETCH(QString, typed);
    QFETCH(QString, expectedCep);

    QVERIFY(open());
    // Clicking the CEP radio resorts the query by CEP before anything is typed.
    if (byCep)
        child<QRadioButton>("cepRadio")->click();
    QTest::keyClicks(searchBox(), typed);
    QCOMPARE(m_form->query().asString(QStringLiteral("Cep")), expectedCep);
    // All five rows stay, because the search positions the query rather than filtering it.
    QCOMPARE(m_form->query().recordCount(), 5);
    // The grid's selected row follows the query's record number.
    QCOMPARE(child<ui::DbGrid>("cepsGrid")->selectedRow(), m_form->query().recNo());

    // Emptying the box leaves the position alone.
    searchBox()->clear();
    QCOMPARE(m_form->query().asString(QStringLiteral("Cep")), expectedCep);
}

void TestCeps::switchingTheSearchOrderClearsAndResorts()
{
    QVERIFY(open());
    // Text typed before the switch must not survive it.
    QTest::keyClicks(searchBox(), "Cos");
    child<QRadioButton>("cepRadio")->click();
    QVERIFY(searchBox()->text().isEmpty());
    QCOMPARE(child<QLabel>("consultaLabel")->text(), QStringLiteral("CEP"));
    QCOMPARE(gridColumn(0), QStringList({"13010-100", "13020-200", "13030-300", "13040-400", "50010-000"}));
    // After resorting, the first row, 13010-100, is current.
    QCOMPARE(m_form->query().recNo(), 0);

    QTest::keyClicks(searchBox(), "1303");
    child<QRadioButton>("nomeRadio")->click();
    QVERIFY(searchBox()->text().isEmpty());
    QCOMPARE(child<QLabel>("consultaLabel")->text(), QStringLiteral("Nome"));
    QCOMPARE(gridColumn(2), QStringList({"Andrade Neves", "Aurora", "Ávila", "Barão de Jaguara", "Costa Aguiar"}));
}

void TestCeps::addAndAlterWorkOnTheCadastroTab()
{
    QVERIFY(open());
    QTest::keyClicks(searchBox(), "Cos");
    // Cos puts the query on Costa Aguiar, which Alterar then opens for editing on Cadastro.
    button("alterarButton")->click();
    // The street found is the one edited.
    QCOMPARE(m_form->currentPage(), TFCeps::Cadastro);
    QCOMPARE(m_form->table().state(), State::Edit);
    QCOMPARE(m_form->table().asString(QStringLiteral("Nome")), QStringLiteral("Costa Aguiar"));
    QCOMPARE(m_form->focusWidget(), child<ui::DbEdit>("tipoEdit"));
    // While a row is pending, adding and the navigator are disabled and saving is enabled.
    QVERIFY(!button("adicionarButton")->isEnabled());
    QVERIFY(!child<ui::DbNavigator>("navigator")->isEnabled());
    QVERIFY(button("salvarButton")->isEnabled());
    // Cancelling returns to browsing and re-enables the navigator.
    button("cancelarButton")->click();
    QVERIFY(child<ui::DbNavigator>("navigator")->isEnabled());

    m_form->showPage(TFCeps::Consulta);
    // Adicionar also works from Consulta, switching to Cadastro in Insert state.
    button("adicionarButton")->click();
    QCOMPARE(m_form->currentPage(), TFCeps::Cadastro);
    QCOMPARE(m_form->table().state(), State::Insert);
    QCOMPARE(m_form->focusWidget(), child<ui::DbEdit>("tipoEdit"));
    fillNewStreet(QStringLiteral("Rua"), QStringLiteral("Dom Pedro"), QStringLiteral("13050500"));
    button("salvarButton")->click();
    QCOMPARE(m_form->table().state(), State::Browse);
    QCOMPARE(db().lookup(QStringLiteral("TbCeps"), QStringLiteral("Cep"), QStringLiteral("13050-500"),
                         QStringLiteral("Nome"))
                 .toString(),
             QStringLiteral("Dom Pedro"));
    // A complete new street is saved without any dialog.
    QVERIFY(m_dialogs.transcript().isEmpty());

    // Back on the search tab the new street is found.
    m_form->showPage(TFCeps::Consulta);
    // The box still holds Cos, so it is cleared before searching for the new street.
    searchBox()->clear();
    QTest::keyClicks(searchBox(), "Dom");
    QCOMPARE(m_form->query().asString(QStringLiteral("Cep")), QStringLiteral("13050-500"));
}

void TestCeps::savedStreetShowsItsNamesAndState()
{
    QVERIFY(open());
    m_form->showPage(TFCeps::Cadastro);
    button("adicionarButton")->click();
    fillNewStreet(QStringLiteral("Rua"), QStringLiteral("Imperatriz"), QStringLiteral("50020100"));
    auto* cidade = child<ui::DbLookupCombo>("cdCidadeCombo");
    auto* bairro = child<ui::DbLookupCombo>("cdBairroCombo");
    // Both seeded cities are offered.
    QCOMPARE(cidade->count(), 2);
    cidade->setCurrentIndex(cidade->findText(QStringLiteral("Recife")));
    // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so the
    // signal is emitted by hand to run the form's handler.
    Q_EMIT cidade->activated(cidade->currentIndex());
    bairro->setCurrentIndex(bairro->findText(QStringLiteral("Jardim")));
    Q_EMIT bairro->activated(bairro->currentIndex());
    // Choosing Recife fills UF from the city row.
    QCOMPARE(child<ui::DbEdit>("ufEdit")->text(), QStringLiteral("PE"));
    button("salvarButton")->click();
    QCOMPARE(m_form->table().state(), State::Browse);
    QCOMPARE(db().lookup(QStringLiteral("TbCeps"), QStringLiteral("Cep"), QStringLiteral("50020-100"),
                         QStringLiteral("CdCidade"))
                 .toLongLong(),
             m_recife);
    // The new row is found by name, and its bairro, city and UF columns are then read at that row.
    const int row = gridColumn(2).indexOf(QStringLiteral("Imperatriz"));
    QVERIFY(row >= 0);
    QCOMPARE(gridColumn(3).at(row), QStringLiteral("Jardim"));
    QCOMPARE(gridColumn(4).at(row), QStringLiteral("Recife"));
    QCOMPARE(gridColumn(5).at(row), QStringLiteral("PE"));
}

void TestCeps::incompleteOrDuplicateEntryIsRefused_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cep");
    // 13010100 becomes 13010-100, which is already the CEP of Barão de Jaguara.
    QTest::newRow("existing cep") << "Rua"
                                  << "Outra"
                                  << "13010100";
    // An empty CEP, an empty kind or an empty name each get the save refused.
    QTest::newRow("no cep") << "Rua"
                            << "Outra"
                            << "";
    QTest::newRow("no kind") << ""
                             << "Outra"
                             << "13060600";
    QTest::newRow("no name") << "Rua"
                             << ""
                             << "13060600";
}

void TestCeps::incompleteOrDuplicateEntryIsRefused()
{
    QFETCH(QString, tipo);
    QFETCH(QString, nome);
    QFETCH(QString, cep);

    QVERIFY(open());
    button("adicionarButton")->click();
    fillNewStreet(tipo, nome, cep);
    button("salvarButton")->click();
    // Each refused save shows exactly one dialog, an error.
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().constFirst().kind, QStringLiteral("error"));
    // The row stays in Insert state and TbCeps keeps its five rows.
    QCOMPARE(m_form->table().state(), State::Insert);
    QCOMPARE(db().count(QStringLiteral("TbCeps")), 5);
    // The existing row whose CEP was duplicated keeps its name.
    QCOMPARE(db().lookup(QStringLiteral("TbCeps"), QStringLiteral("Cep"), QStringLiteral("13010-100"),
                         QStringLiteral("Nome"))
                 .toString(),
             QStringLiteral("Barão de Jaguara"));
}

void TestCeps::consultOnlySaveIsRefused_data()
{
    QTest::addColumn<bool>("byGridClick"); // the pending row saved by "Salvar" or by clicking another row
    QTest::newRow("Salvar") << false;
    QTest::newRow("grid click") << true;
}

void TestCeps::consultOnlySaveIsRefused()
{
    QFETCH(bool, byGridClick);
    QVERIFY(open());
    m_form->showPage(TFCeps::Cadastro);
    // The current table row's name before the edit, expected unchanged afterwards.
    const QString before = m_form->table().asString(QStringLiteral("Nome"));
    button("alterarButton")->click();
    typeText(child<ui::DbEdit>("nomeEdit"), QStringLiteral("Proibida"));
    // The Login false row is added after editing starts, so the refusal comes at save time, not
    // when editing begins.
    db().insert(QStringLiteral("TbAcesso"), {{QStringLiteral("Usuario"), QStringLiteral("visita")},
                                             {QStringLiteral("Data"), QDate(2024, 3, 2)},
                                             {QStringLiteral("HoraInicio"), QTime(9, 0)},
                                             {QStringLiteral("Login"), false}});
    if (byGridClick) {
        auto* grid = child<ui::DbGrid>("cepsGrid");
        // Picks a row other than the current one; moving off the edited row is what attempts the
        // save.
        const QModelIndex other = grid->model()->index(m_form->table().recNo() == 0 ? 1 : 0, 0);
        grid->selectionModel()->setCurrentIndex(other, QItemSelectionModel::ClearAndSelect);
    } else {
        button("salvarButton")->click();
    }
    // A beep comes first, then the information message.
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("beep"), {}},
                           {QStringLiteral("information"), QStringLiteral("Procedimento não autorizado!")}}));
    // The refused edit is discarded: the table is back in Browse, and TbCeps has no Proibida and
    // still has the old name.
    QCOMPARE(m_form->table().state(), State::Browse);
    QCOMPARE(db().count(QStringLiteral("TbCeps"), db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Proibida"))),
             0);
    QCOMPARE(db().count(QStringLiteral("TbCeps"), db::Filter::eq(QStringLiteral("Nome"), before)), 1);
}

void TestCeps::copyButtonIsHiddenWithoutAPendingTarget()
{
    QVERIFY(open());
    // With no target there is no copy button.
    QVERIFY(!button("copiarButton")->isVisible());

    db::Table member(db(), QStringLiteral("TbCad"));
    member.open();
    // A target table that is open but only browsing still hides the button.
    QVERIFY(open({&member}));
    QVERIFY(!button("copiarButton")->isVisible());
}

void TestCeps::copyWritesTheAddressAndCloses_data()
{
    QTest::addColumn<bool>("fromConsulta");
    QTest::addColumn<bool>("memberIsNew");
    QTest::newRow("search tab, new member") << true << true;
    QTest::newRow("register tab, new member") << false << true;
    QTest::newRow("search tab, member edited") << true << false;
}

void TestCeps::copyWritesTheAddressAndCloses()
{
    QFETCH(bool, fromConsulta);
    QFETCH(bool, memberIsNew);

    db::Table member(db(), QStringLiteral("TbCad"));
    member.open();
    // The target must be inserting or editing before the window opens for the copy button to show.
    if (memberIsNew) {
        member.append();
        member.setValue(QStringLiteral("Nome"), QStringLiteral("Fulano"));
    } else {
        db().insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Sicrano")},
                                              {QStringLiteral("Endereco"), QStringLiteral("Velha")}});
        // The refresh picks up the row inserted straight into the database before it is edited.
        member.refresh();
        member.first();
        member.edit();
    }
    QVERIFY(open({&member}));
    QVERIFY(button("copiarButton")->isVisible());

    QTest::keyClicks(searchBox(), "Av"); // Ávila, Campinas
    if (!fromConsulta) {
        // The directory's own row, not the search result, counts on the register tab.
        m_form->showPage(TFCeps::Cadastro);
        // Locating Aurora on the table while the query sits on Ávila shows which row the copy
        // uses.
        QVERIFY(m_form->table().locate(QStringLiteral("Cep"), QStringLiteral("50010-000")));
    }
    button("copiarButton")->click();
    // Copying accepts the window and closes it.
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Accepted));

    // The member stays in its editing state, because the copy posts nothing.
    QVERIFY(member.isEditing());
    // Endereco gets the street's Nome without its Tipo.
    QCOMPARE(member.asString(QStringLiteral("Endereco")),
             fromConsulta ? QStringLiteral("Ávila") : QStringLiteral("Aurora"));
    // The member's field is CdBai, filled from the street's CdBairro.
    QCOMPARE(member.value(QStringLiteral("CdBai")).toLongLong(), fromConsulta ? m_centro : m_jardim);
    QCOMPARE(member.value(QStringLiteral("CdCidade")).toLongLong(), fromConsulta ? m_campinas : m_recife);
    QCOMPARE(member.asString(QStringLiteral("Cep")),
             fromConsulta ? QStringLiteral("13040-400") : QStringLiteral("50010-000"));
    // The copied values must be accepted when the member is posted.
    QVERIFY(member.post());
}

void TestCeps::f5OnADropDownOpensItsRegister_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("formClass");
    QTest::newRow("bairro") << "cdBairroCombo"
                            << "TFCadBairro";
    QTest::newRow("cidade") << "cdCidadeCombo"
                            << "TFCidades";
}

void TestCeps::f5OnADropDownOpensItsRegister()
{
    QFETCH(QString, combo);
    QFETCH(QString, formClass);

    int opened = 0;
    // Registers a factory under the form's class name that counts calls and checks that the opened
    // form's parent is this window.
    forms::FormRegistry::add(formClass, [&opened, this](const forms::FormRequest& r) {
        ++opened;
        QCOMPARE(r.parent, static_cast<QWidget*>(m_form.get()));
    });
    QVERIFY(open());
    m_form->showPage(TFCeps::Cadastro);
    auto* box = REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), combo);
    // F5 on the drop-down opens its register through the registry.
    QTest::keyClick(box, Qt::Key_F5);
    // Removed before the count is compared, so the registration does not leak into later rows even
    // when the check fails.
    forms::FormRegistry::remove(formClass);
    QCOMPARE(opened, 1);
}

QTEST_MAIN(TestCeps)
#include "tst_ceps.moc"
