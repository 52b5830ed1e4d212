/*
 * Tests the congregation register TFIgrejas through its widgets. The areas covered are the record
 * it opens on, inserting and editing with its navigator, the duplicate-name warning, and the
 * active flag's caption and title colour. Also covered are the lookup combos for leaders, city,
 * neighbourhood and field, the delete guard on the list grid, and its query and exit actions. init
 * builds a fresh installation with a fixed clock and scripted dialogs. Each test seeds rows, calls
 * open(), finds widgets by object name, then checks the dialogs, the form's data sets and the
 * database. FormRegistry is reached through static calls, so cleanup removes the form classes
 * tests may register there.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/ChurchForms.h"
#include "churches/TFConsIgrs.h"
#include "churches/TFIgrejas.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using churches::TFIgrejas;
using State = db::DataSet::State;
using Nav = ui::DbNavigator::Button;

namespace {

const QString kIgr2 = QStringLiteral("TbIgr2");
const QString kCad = QStringLiteral("TbCad");

// Types as the keyboard does, accents included.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestCongregations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void registeredForms();
    void opensOnTheNewestCongregation_data();
    void opensOnTheNewestCongregation();
    void addingStartsOnTheFirstTabActive();
    void nameIsRequired();
    void duplicateNameWarning_data();
    void duplicateNameWarning();
    void activeCaptionAndTitleColour();
    void leadersAreMembersOfThisCongregation();
    void cityGivesTheState();
    void f5OnACodeDropDownOpensItsForm_data();
    void f5OnACodeDropDownOpensItsForm();
    void deleteGuard();
    void deleteAnsweredNoKeepsTheRow();
    void navigatorHasNoDeleteButton();
    void savedChangesReachTheSharedView();
    void consultaOpensTheQuery();
    void enterWalksTheBoxesAndPostalBoxIsANumber();

private:
    int congregation(const QString& name, const QVariantMap& more = {});
    int member(const QString& name, int reg2, const QVariantMap& more = {});
    // Builds the form on the data module and reports whether showActive succeeded; nodiscard so
    // each caller checks it with QVERIFY.
    [[nodiscard]] bool open();
    template <typename W> W* find(const char* name) const
    {
        return require<W>(m_form.get(), QString::fromLatin1(name));
    }
    QString title() const { return find<QLabel>("tituloLabel")->text(); }

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFIgrejas> m_form;
    ui::ScriptedDialogs m_dialogs;
    // Fixed time handed to the installation, so anything read from the clock is the same on every
    // run.
    os::FixedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
};

void TestCongregations::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestCongregations::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    // Without these removals a class registered by registeredForms or
    // f5OnACodeDropDownOpensItsForm would still be present in the next test function.
    for (const char* form : {"TFIgrejas", "TFConsIgrs", "TFCidades", "TFCadBairro", "TFCampo"})
        forms::FormRegistry::remove(QString::fromLatin1(form));
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

// Values in `more` are taken first; the name is inserted last, so it always wins over an Igreja
// key in `more`.
int TestCongregations::congregation(const QString& name, const QVariantMap& more)
{
    QVariantMap values = more;
    values.insert(QStringLiteral("Igreja"), name);
    return int(m_db->insert(kIgr2, values));
}

// As congregation(): Nome and CodIgr always override the same keys passed in `more`.
int TestCongregations::member(const QString& name, int reg2, const QVariantMap& more)
{
    QVariantMap values = more;
    values.insert(QStringLiteral("Nome"), name);
    values.insert(QStringLiteral("CodIgr"), reg2);
    return int(m_db->insert(kCad, values));
}

bool TestCongregations::open()
{
    m_form = std::make_unique<TFIgrejas>(*m_dm);
    return showActive(*m_form);
}

// Starts by requiring TFIgrejas to be absent, which holds because cleanup removes it after any
// earlier test.
void TestCongregations::registeredForms()
{
    QVERIFY(!forms::FormRegistry::has(QStringLiteral("TFIgrejas")));
    churches::registerCongregationForms();
    QVERIFY(forms::FormRegistry::has(QStringLiteral("TFIgrejas")));
    QVERIFY(forms::FormRegistry::has(QStringLiteral("TFConsIgrs")));
}

// Four congregations are inserted as Sião, Cruzeiro, Aliança, Betel. Without a gap the form opens
// on Betel, inserted last. Removing Cruzeiro leaves a hole in the codes, and the form then opens
// on the first by name, Aliança.
void TestCongregations::opensOnTheNewestCongregation_data()
{
    QTest::addColumn<bool>("gap");
    QTest::addColumn<QString>("current");
    QTest::newRow("codes without gaps: the newest") << false << "Betel";
    QTest::newRow("a removed code: the first by name") << true << "Aliança";
}

void TestCongregations::opensOnTheNewestCongregation()
{
    QFETCH(bool, gap);
    QFETCH(QString, current);
    congregation(QStringLiteral("Sião"));
    const int middle = congregation(QStringLiteral("Cruzeiro"));
    congregation(QStringLiteral("Aliança"));
    congregation(QStringLiteral("Betel"));
    if (gap)
        m_db->remove(kIgr2, db::Filter::eq(QStringLiteral("Reg2"), middle));
    QVERIFY(open());
    QCOMPARE(m_form->igrejas().asString(QStringLiteral("Igreja")), current);
    QCOMPARE(title(), current);
    // The code box shows Reg2 padded with zeros to three digits, e.g. 4 gives "004".
    QCOMPARE(find<QLineEdit>("reg2Edit")->text(),
             QStringLiteral("%1").arg(m_form->igrejas().asInt(QStringLiteral("Reg2")), 3, 10, QLatin1Char('0')));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Cadastro de Igrejas"));
    // The list shows every congregation by name, codes with three digits.
    auto* grid = find<ui::DbGrid>("listaGrid");
    const QStringList names =
        gap ? QStringList{"Aliança", "Betel", "Sião"} : QStringList{"Aliança", "Betel", "Cruzeiro", "Sião"};
    QCOMPARE(grid->model()->rowCount(), names.size());
    auto* codes = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(0));
    QVERIFY(codes);
    // Rows are in name order; every code seeded here is below 10, so each displayed code is three
    // characters starting with "00".
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(grid->model()->index(row, 1).data().toString(), names[row]);
        const QString code = codes->displayText(grid->model()->index(row, 0).data(), QLocale());
        QCOMPARE(code.size(), 3);
        QVERIFY(code.startsWith(QStringLiteral("00")));
    }
    auto* tabs = find<QTabWidget>("paginas");
    QStringList tabTexts;
    for (int i = 0; i < tabs->count(); ++i)
        tabTexts.append(tabs->tabText(i));
    QCOMPARE(tabTexts, (QStringList{"Igreja", "Administração", "Lista", "Membros"}));
}

// Opens on an inactive row with the third tab showing, so insert must switch to the first tab, set
// Ativo to true and update the caption.
void TestCongregations::addingStartsOnTheFirstTabActive()
{
    congregation(QStringLiteral("Betel"), {{"Ativo", false}});
    QVERIFY(open());
    auto* tabs = find<QTabWidget>("paginas");
    tabs->setCurrentIndex(2);
    QCOMPARE(find<ui::DbCheckBox>("ativoCheck")->text(), QStringLiteral("Ativo = Não"));
    find<ui::DbNavigator>("navigator")->press(Nav::Insert);
    QCOMPARE(m_form->igrejas().state(), State::Insert);
    QCOMPARE(tabs->currentIndex(), 0);
    // QTRY_COMPARE polls, since focus may reach the field combo only once the event loop has run.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find<ui::DbLookupCombo>("cdCampoCombo")));
    QCOMPARE(m_form->igrejas().value(QStringLiteral("Ativo")), QVariant(true));
    QVERIFY(find<ui::DbCheckBox>("ativoCheck")->isChecked());
    QCOMPARE(find<ui::DbCheckBox>("ativoCheck")->text(), QStringLiteral("Ativo = Sim"));
    // The code box stays empty until the new row is saved.
    QCOMPARE(find<QLineEdit>("reg2Edit")->text(), QString());
}

// Posting an insert with no name gives one error dialog naming the field; the insert stays open
// and nothing is added beyond the seeded row.
void TestCongregations::nameIsRequired()
{
    congregation(QStringLiteral("Betel"));
    QVERIFY(open());
    auto* nav = find<ui::DbNavigator>("navigator");
    nav->press(Nav::Insert);
    nav->press(Nav::Post);
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript()[0].kind, QStringLiteral("error"));
    QVERIFY(m_dialogs.texts()[0].contains(QStringLiteral("Igreja")));
    QCOMPARE(m_form->igrejas().state(), State::Insert); // nothing lost
    QCOMPARE(m_db->count(kIgr2), 1);
}

// Only an exact match with another row's name warns; a row keeping its own name does not.
// savedWithName counts rows with the typed name after the post, e.g. adding "Betel" leaves the
// seeded Betel plus the new one, 2, while "BETEL" leaves only the new row, 1.
void TestCongregations::duplicateNameWarning_data()
{
    QTest::addColumn<bool>("adding"); // else editing Sião
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<int>("savedWithName"); // rows of that name after the save
    QTest::newRow("new, same name") << true << "Betel" << true << 2;
    QTest::newRow("new, other case") << true << "BETEL" << false << 1;
    QTest::newRow("new, longer name") << true << "Betel II" << false << 1;
    QTest::newRow("new, accented name") << true << "Sião" << true << 2;
    QTest::newRow("edited to another's name") << false << "Betel" << true << 2;
    QTest::newRow("edited, keeps its own name") << false << "Sião" << false << 1;
    QTest::newRow("edited, differs in case only") << false << "betel" << false << 1;
}

void TestCongregations::duplicateNameWarning()
{
    QFETCH(bool, adding);
    QFETCH(QString, typed);
    QFETCH(bool, warned);
    QFETCH(int, savedWithName);
    congregation(QStringLiteral("Betel"));
    congregation(QStringLiteral("Sião"));
    QVERIFY(open());
    auto* name = find<ui::DbEdit>("igrejaEdit");
    auto* other = find<ui::DbEdit>("enderecoEdit");
    auto* nav = find<ui::DbNavigator>("navigator");
    if (adding) {
        nav->press(Nav::Insert);
    } else {
        QVERIFY(m_form->igrejas().locate(db::Filter::eq(QStringLiteral("Igreja"), QStringLiteral("Sião"))));
        nav->press(Nav::Edit);
    }
    name->setFocus();
    // Selecting all first makes the typed text replace the current name rather than add to it.
    name->selectAll();
    type(name, typed);
    // Leaving the name box is what triggers the check; the short wait lets any resulting dialog be
    // handled before the transcript is read.
    other->setFocus();
    QTest::qWait(20);
    QCOMPARE(m_dialogs.texts(), warned ? QStringList{"Igreja já cadastrada!"} : QStringList());
    // After a warning, focus is put back on the name box; otherwise it stays on the box it moved
    // to.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(warned ? name : static_cast<QWidget*>(other)));

    // The warning does not stop the save.
    nav->press(Nav::Post);
    QCOMPARE(m_form->igrejas().state(), State::Browse);
    QCOMPARE(m_db->count(kIgr2, db::Filter::eq(QStringLiteral("Igreja"), typed)), savedWithName);
}

void TestCongregations::activeCaptionAndTitleColour()
{
    congregation(QStringLiteral("Betel"), {{"Ativo", true}});
    congregation(QStringLiteral("Sião"), {{"Ativo", false}});
    QVERIFY(open());
    auto* box = find<ui::DbCheckBox>("ativoCheck");
    auto* titleLabel = find<QLabel>("tituloLabel");
    // The form's normal text colour is the reference; it must differ from red for the colour
    // checks below to mean anything.
    const QColor normal = m_form->palette().color(QPalette::WindowText);
    QVERIFY(normal != QColor(Qt::red));
    const auto colour = [titleLabel] { return titleLabel->palette().color(QPalette::WindowText); };

    m_form->igrejas().first();
    QCOMPARE(title(), QStringLiteral("Betel"));
    QCOMPARE(box->text(), QStringLiteral("Ativo = Sim"));
    QCOMPARE(colour(), normal);

    // Unticking shows at once, before any save.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(m_form->igrejas().state(), State::Edit);
    QCOMPARE(box->text(), QStringLiteral("Ativo = Não"));
    QCOMPARE(colour(), QColor(Qt::red));
    // Cancel restores the stored value, and with it both the caption and the title colour.
    find<ui::DbNavigator>("navigator")->press(Nav::Cancel);
    QCOMPARE(box->text(), QStringLiteral("Ativo = Sim"));
    QCOMPARE(colour(), normal);

    m_form->igrejas().next();
    QCOMPARE(title(), QStringLiteral("Sião"));
    QCOMPARE(box->text(), QStringLiteral("Ativo = Não"));
    QCOMPARE(colour(), QColor(Qt::red));
}

// Each leader combo lists only members of the current congregation, in name order (Álvaro before
// Ana), whatever their Membro value; the member grid shows the same count.
void TestCongregations::leadersAreMembersOfThisCongregation()
{
    const int betel = congregation(QStringLiteral("Betel"));
    const int siao = congregation(QStringLiteral("Sião"));
    const int ana = member(QStringLiteral("Ana"), betel, {{"Membro", 1}, {"Fone", "1111"}});
    member(QStringLiteral("Álvaro"), betel, {{"Membro", 3}});
    member(QStringLiteral("Zeca"), siao);
    QVERIFY(open());
    QVERIFY(m_form->igrejas().locate(db::Filter::eq(QStringLiteral("Reg2"), betel)));
    for (const char* name : {"cdPastorCombo", "cdTesoureiroCombo", "cdSecretarioCombo"})
        QCOMPARE(comboItems(find<ui::DbLookupCombo>(name)), (QStringList{"Álvaro", "Ana"})); // every member kind
    QCOMPARE(m_form->membros().recordCount(), 2);

    auto* pastor = find<ui::DbLookupCombo>("cdPastorCombo");
    QCOMPARE(pastor->toolTip(), QStringLiteral("F7 Limpa"));
    const int index = pastor->findText(QStringLiteral("Ana"));
    pastor->setCurrentIndex(index);
    // activated is emitted by hand because setCurrentIndex alone does not emit it, and the combo
    // writes the field on activation as it would on a user's pick.
    Q_EMIT pastor->activated(index);
    find<ui::DbNavigator>("navigator")->press(Nav::Post);
    QCOMPARE(m_db->lookup(kIgr2, QStringLiteral("Reg2"), betel, QStringLiteral("CdPastor")).toInt(), ana);

    pastor->setFocus();
    // F7, the shortcut named in the tooltip, clears the pick; after posting, CdPastor is stored as
    // null.
    QTest::keyClick(pastor, Qt::Key_F7);
    QCOMPARE(pastor->currentText(), QString());
    find<ui::DbNavigator>("navigator")->press(Nav::Post);
    QVERIFY(m_db->lookup(kIgr2, QStringLiteral("Reg2"), betel, QStringLiteral("CdPastor")).isNull());

    // Moving to Sião refills the combo with Zeca alone and the member grid with one row.
    QVERIFY(m_form->igrejas().locate(db::Filter::eq(QStringLiteral("Reg2"), siao)));
    QCOMPARE(comboItems(pastor), QStringList{"Zeca"});
    QCOMPARE(m_form->membros().recordCount(), 1);
}

void TestCongregations::cityGivesTheState()
{
    // UF is stored in lower case here; the form shows it upper case as "SP".
    const int campinas = int(m_db->insert(QStringLiteral("TbCidade"), {{"Cidade", "Campinas"}, {"UF", "sp"}}));
    m_db->insert(QStringLiteral("TbCidade"), {{"Cidade", "Recife"}, {"UF", "PE"}});
    congregation(QStringLiteral("Betel"), {{"CdCidade", campinas}});
    QVERIFY(open());
    auto* uf = find<QLineEdit>("ufEdit");
    QCOMPARE(uf->text(), QStringLiteral("SP"));
    auto* cidade = find<ui::DbLookupCombo>("cdCidadeCombo");
    const int recife = cidade->findText(QStringLiteral("Recife"));
    cidade->setCurrentIndex(recife);
    // Picking Recife updates the state box at once, before any save.
    Q_EMIT cidade->activated(recife);
    QCOMPARE(uf->text(), QStringLiteral("PE"));
}

void TestCongregations::f5OnACodeDropDownOpensItsForm_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("textField");
    QTest::newRow("Cidade") << "cdCidadeCombo"
                            << "TFCidades"
                            << "TbCidade"
                            << "Cidade";
    QTest::newRow("Bairro") << "cdBairroCombo"
                            << "TFCadBairro"
                            << "TbBairro"
                            << "Bairro";
    QTest::newRow("Campo") << "cdCampoCombo"
                           << "TFCampo"
                           << "TbCampo"
                           << "Campo";
}

// A replacement form is registered under the class name; it counts calls, checks it got the same
// data module, adds a row, then closes all three shared lookup tables.
void TestCongregations::f5OnACodeDropDownOpensItsForm()
{
    QFETCH(QString, combo);
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(QString, textField);
    congregation(QStringLiteral("Betel"));
    QVERIFY(open());
    int opened = 0;
    // The form closes the shared table on its way out, as the cities form does, after adding a row.
    forms::FormRegistry::add(formClass, [&](const forms::FormRequest& r) {
        ++opened;
        QCOMPARE(&r.dm, m_dm.get());
        QVariantMap values{{textField, QStringLiteral("Novo Lugar")}};
        // Cities also need a state value to be inserted.
        if (table == QStringLiteral("TbCidade"))
            values.insert(QStringLiteral("UF"), QStringLiteral("MG"));
        m_db->insert(table, values);
        for (db::Table* t : {&m_dm->TbCidade, &m_dm->TbBairro, &m_dm->TbCampo})
            t->close();
    });
    auto* box = find<ui::DbLookupCombo>(qPrintable(combo));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F5);
    // After F5 the three tables are open again and the combo lists the new row, so the register
    // reopens and reloads them once the form returns.
    QCOMPARE(opened, 1);
    QVERIFY(m_dm->TbCidade.isActive());
    QVERIFY(m_dm->TbBairro.isActive());
    QVERIFY(m_dm->TbCampo.isActive());
    QVERIFY(comboItems(box).contains(QStringLiteral("Novo Lugar")));
}

// The first delete is refused because Ana belongs to Betel; after she moves to Sião the second
// delete removes Betel, and the form moves on to Sião, the only row left.
void TestCongregations::deleteGuard()
{
    const int betel = congregation(QStringLiteral("Betel"));
    const int siao = congregation(QStringLiteral("Sião"));
    const int ana = member(QStringLiteral("Ana"), betel);
    QVERIFY(open());
    auto* grid = find<ui::DbGrid>("listaGrid");
    find<QTabWidget>("paginas")->setCurrentWidget(grid);
    QVERIFY(m_form->igrejas().locate(db::Filter::eq(QStringLiteral("Reg2"), betel)));

    m_dialogs.queueAnswer(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_dialogs.texts(),
             (QStringList{"Excluir o registro?", "Existem membros cadastrados nesta igreja, não pode ser removida!"}));
    QCOMPARE(m_db->count(kIgr2), 2);
    QCOMPARE(m_form->igrejas().asInt(QStringLiteral("Reg2")), betel);

    // Its last member moved to the other congregation: now it goes.
    m_db->update(kCad, db::Filter::eq(QStringLiteral("Registro"), ana), {{"CodIgr", siao}});
    m_dialogs.clear();
    m_dialogs.queueAnswer(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_dialogs.texts(), (QStringList{"Excluir o registro?", "Registro removido com sucesso!"}));
    QCOMPARE(m_db->count(kIgr2), 1);
    QCOMPARE(m_form->igrejas().recordCount(), 1);
    QCOMPARE(title(), QStringLiteral("Sião"));
}

// Answering no to the confirmation shows nothing further and leaves the row in place.
void TestCongregations::deleteAnsweredNoKeepsTheRow()
{
    congregation(QStringLiteral("Betel"));
    QVERIFY(open());
    auto* grid = find<ui::DbGrid>("listaGrid");
    m_dialogs.queueAnswer(false);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_dialogs.texts(), QStringList{"Excluir o registro?"});
    QCOMPARE(m_db->count(kIgr2), 1);
}

void TestCongregations::navigatorHasNoDeleteButton()
{
    congregation(QStringLiteral("Betel"));
    QVERIFY(open());
    auto* nav = find<ui::DbNavigator>("navigator");
    // Delete is either missing or hidden, so rows are deleted only from the list grid.
    QVERIFY(!nav->button(Nav::Delete) || !nav->button(Nav::Delete)->isVisible());
    const QList<QPair<Nav, QString>> hints{{Nav::First, "Primeiro"}, {Nav::Prior, "Anterior"}, {Nav::Next, "Próximo"},
                                           {Nav::Last, "Último"},    {Nav::Insert, "Novo"},    {Nav::Edit, "Alterar"},
                                           {Nav::Post, "Salvar"},    {Nav::Cancel, "Cancelar"}};
    for (const auto& [button, hint] : hints) {
        QVERIFY(nav->button(button)->isVisible());
        QCOMPARE(nav->button(button)->toolTip(), hint);
    }
    QVERIFY(m_form->findChild<QAction*>(QStringLiteral("consultaAction")));
    QAction* sair = m_form->findChild<QAction*>(QStringLiteral("sairAction"));
    QVERIFY(sair);
    // Triggering the exit action hides the form.
    sair->trigger();
    QVERIFY(!m_form->isVisible());
}

// TbIgrejas is the data module's shared table, opened with Betel made the current congregation
// before the register opens.
void TestCongregations::savedChangesReachTheSharedView()
{
    const int betel = congregation(QStringLiteral("Betel"));
    congregation(QStringLiteral("Sião"));
    m_dm->TbIgrejas.open();
    QVERIFY(m_dm->setCurrentCongregation(betel));
    QVERIFY(open());
    QVERIFY(m_form->igrejas().locate(db::Filter::eq(QStringLiteral("Reg2"), betel)));
    auto* name = find<ui::DbEdit>("igrejaEdit");
    name->setFocus();
    name->selectAll();
    type(name, QStringLiteral("Betel Central"));
    find<ui::DbNavigator>("navigator")->press(Nav::Post);
    // Renaming Betel through the form reaches the shared table, and the current congregation stays
    // Betel.
    QCOMPARE(m_dm->currentCongregation(), betel);
    QCOMPARE(m_dm->TbIgrejas.asString(QStringLiteral("Igreja")), QStringLiteral("Betel Central"));

    find<ui::DbNavigator>("navigator")->press(Nav::Insert);
    // type sends events straight to the name box, so it does not matter which widget Insert gave
    // focus to.
    type(name, QStringLiteral("Aliança"));
    find<ui::DbNavigator>("navigator")->press(Nav::Post);
    // Adding Aliança through the form shows in the shared table, 3 rows, without changing the
    // current congregation.
    QCOMPARE(m_dm->TbIgrejas.recordCount(), 3);
    QCOMPARE(m_dm->currentCongregation(), betel);
}

void TestCongregations::consultaOpensTheQuery()
{
    congregation(QStringLiteral("Betel"), {{"Ativo", true}});
    QVERIFY(open());
    QString opened;
    // The handler runs when a TFConsIgrs is shown modally; it records the title and closes the
    // query so trigger returns.
    const auto query = onModal<churches::TFConsIgrs>([&](churches::TFConsIgrs& modal) {
        opened = modal.windowTitle();
        modal.close();
    });
    REQUIRE_CHILD(QAction, m_form.get(), "consultaAction")->trigger();
    QCOMPARE(opened, QStringLiteral("Consulta de Igrejas"));
    // Closing the query leaves the register open.
    QVERIFY(m_form->isVisible());
}

void TestCongregations::enterWalksTheBoxesAndPostalBoxIsANumber()
{
    congregation(QStringLiteral("Betel"));
    QVERIFY(open());
    auto* endereco = find<ui::DbEdit>("enderecoEdit");
    endereco->setFocus();
    // Return in the address box moves focus to the neighbourhood combo rather than inserting a
    // line.
    QTest::keyClick(endereco, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find<ui::DbLookupCombo>("cdBairroCombo")));
    auto* caixa = find<ui::DbEdit>("caixaPostalEdit");
    caixa->setFocus();
    // The digits typed in the postal box are saved with no dialog and read back as the number
    // 1234.
    QTest::keyClicks(caixa, "1234");
    find<ui::DbNavigator>("navigator")->press(Nav::Post);
    QVERIFY(m_dialogs.texts().isEmpty());
    QCOMPARE(m_db->lookup(kIgr2, QStringLiteral("Igreja"), QStringLiteral("Betel"), QStringLiteral("CaixaPostal"))
                 .toDouble(),
             1234.0);
}

QTEST_MAIN(TestCongregations)
#include "tst_congregations.moc"
