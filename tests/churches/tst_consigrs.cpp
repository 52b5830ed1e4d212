/*
 * Tests the congregation query form against a fresh installation database that `init` seeds with
 * four congregations: two active, one inactive and one whose `Ativo` is never set. Each test
 * builds and shows the form through `open()`. It then picks entries in the form's combos with
 * `chooseText` and reads back the grid, caption and counter through helpers that look up child
 * widgets by object name. The report tests either build the printed document from the form's query
 * or trigger the report action and catch its preview modal. `cleanup` fails a test that left
 * scripted questions unanswered, then destroys the form, data module and installation in that
 * order.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/TFConsIgrs.h"
#include "churches/TFPrintConsIgreja.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using churches::TFConsIgrs;
using Nav = ui::DbNavigator::Button;

namespace {

// Name of the table the congregations are seeded into; `init` passes it to `insertAll`.
const QString kIgr2 = QStringLiteral("TbIgr2");

// Collects the display text of one column for every row of `model`, top to bottom, so a grid's
// contents can be compared as a list. An empty model gives an empty list.
QStringList column(const QAbstractItemModel* model, int col = 0)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, col).data().toString());
    return out;
}

} // namespace

class TestConsIgrs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensWithTheActiveCongregations();
    void filterKinds_data();
    void filterKinds();
    void activeCombo_data();
    void activeCombo();
    void todasDisablesTheSearchValue();
    void tabsFollowTheCurrentCongregation();
    void choosingAKindEmptiesEveryTab();
    void navigatorMovesOnly();
    void reportHasOneSheetPerCongregation();
    void reportButtonPreviewsTheCongregationsFound();

private:
    // Takes `rows` by value because it writes the name field into each map before inserting it.
    QHash<QString, int> insertAll(QHash<QString, QVariantMap> rows, const QString& table, const QString& nameField);
    void open();
    // Valid only after `open()`, because it searches the children of `m_form` through `require`.
    template <typename W> W* find(const char* name) const
    {
        return require<W>(m_form.get(), QString::fromLatin1(name));
    }
    // Congregation names shown in the first column of the list grid, in grid order.
    QStringList listed() const { return column(find<ui::DbGrid>("listaGrid")->model()); }
    QString caption() const { return find<QLabel>("legendaLabel")->text(); }
    // Record count as the form shows it, zero-padded to six digits, e.g. "000002".
    QString counter() const { return find<QLineEdit>("contadorEdit")->text(); }

    std::unique_ptr<TestInstallation> m_installation;
    // Points into `m_installation`, so `cleanup` nulls it before the installation is destroyed.
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFConsIgrs> m_form;
    ui::ScriptedDialogs m_dialogs;
    // Fixed time handed to the installation and to the report build, so time-dependent output is
    // the same on every run.
    os::FixedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    // Keys returned by the inserts, looked up by name: `m_reg2` for congregations and `m_member`
    // for members.
    QHash<QString, int> m_reg2, m_member;
};

// Inserts one row per entry of `rows` into `table`, first storing the entry's key under
// `nameField`, and maps each key to the inserted row's key. For example, {"Centro", {}} into
// TbBairro with "Bairro" inserts {Bairro: "Centro"}, and `keys["Centro"]` receives the returned
// key. QHash order is arbitrary, so callers look keys up by name, never by position.
QHash<QString, int> TestConsIgrs::insertAll(QHash<QString, QVariantMap> rows, const QString& table,
                                            const QString& nameField)
{
    QHash<QString, int> keys;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        it->insert(nameField, it.key());
        keys.insert(it.key(), int(m_db->insert(table, *it)));
    }
    return keys;
}

void TestConsIgrs::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // The report test expects this name on every printed page.
    m_db->update(QStringLiteral("TbIgr"), {}, {{"Igreja", "Igreja Evangélica Central"}, {"Cidade", "Campinas"}});

    const auto bairro = insertAll({{"Centro", {}}, {"Vila Nova", {}}}, "TbBairro", "Bairro");
    const auto cidade = insertAll({{"Campinas", {{"UF", "SP"}}}, {"Recife", {{"UF", "PE"}}}}, "TbCidade", "Cidade");
    const auto campo = insertAll({{"Campo Norte", {}}, {"Campo Sul", {}}}, "TbCampo", "Campo");
    // Pr. Jonas lives in Vila Nova, Recife, while his congregation Betel is in Centro, Campinas.
    // This lets the tests tell the pastor's own data from the congregation's.
    m_member = insertAll({{"Pr. Jonas",
                           {{"Endereco", "Rua A, 1"},
                            {"CdBai", bairro["Vila Nova"]},
                            {"CdCidade", cidade["Recife"]},
                            {"Cep", "50000-000"},
                            {"Fone", "81 3333-0000"},
                            {"Celular", "81 9999-0000"},
                            {"Email", "jonas@igreja.org"},
                            {"Conjuge", "Raquel"},
                            {"DataConsag", QDate(2001, 5, 20)},
                            {"RGI", "RG123"}}},
                          {"Pr. Marcos", {{"Fone", "19 3222-1111"}}},
                          {"Maria Tesoureira", {{"Endereco", "Rua B, 2"}, {"CdCidade", cidade["Campinas"]}}},
                          {"João Secretário", {{"Celular", "19 98888-7777"}}}},
                         "TbCad", "Nome");
    // Betel and Sião are active, Aliança is inactive, and Cruzeiro has no `Ativo` value and no
    // pastor or officers. The filter tests depend on exactly this mix.
    m_reg2 = insertAll({{"Betel",
                         {{"Ativo", true},
                          {"CdBairro", bairro["Centro"]},
                          {"CdCidade", cidade["Campinas"]},
                          {"CdCampo", campo["Campo Norte"]},
                          {"Endereco", "Av. Brasil, 100"},
                          {"Cnpj", "12.345.678/0001-90"},
                          {"CdPastor", m_member["Pr. Jonas"]},
                          {"CdTesoureiro", m_member["Maria Tesoureira"]},
                          {"CdSecretario", m_member["João Secretário"]}}},
                        {"Sião",
                         {{"Ativo", true},
                          {"CdBairro", bairro["Vila Nova"]},
                          {"CdCidade", cidade["Campinas"]},
                          {"CdCampo", campo["Campo Sul"]},
                          {"CdPastor", m_member["Pr. Marcos"]}}},
                        {"Aliança",
                         {{"Ativo", false},
                          {"CdBairro", bairro["Centro"]},
                          {"CdCidade", cidade["Recife"]},
                          {"CdCampo", campo["Campo Norte"]},
                          {"CdPastor", m_member["Pr. Jonas"]}}},
                        {"Cruzeiro", {{"CdBairro", bairro["Vila Nova"]}, {"CdCidade", cidade["Recife"]}}}},
                       kIgr2, "Igreja");
    // Membership is set only after the congregations exist, since the members were inserted before
    // any `m_reg2` key was known. Without it, the members grid and the officers' tabs would show
    // nothing.
    for (const auto& [name, congregation] : QList<QPair<QString, QString>>{{"Pr. Jonas", "Betel"},
                                                                           {"Maria Tesoureira", "Betel"},
                                                                           {"João Secretário", "Betel"},
                                                                           {"Pr. Marcos", "Sião"}})
        m_db->update(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Registro"), m_member[name]),
                     {{"CodIgr", m_reg2[congregation]}});
    // Plain member of Betel who holds no office, so Betel lists four members and not only its
    // officers.
    m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Ana Membro"}, {"CodIgr", m_reg2["Betel"]}, {"Fone", "1234"}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestConsIgrs::cleanup()
{
    // Checked before teardown so the failure message can list the questions still queued, joined
    // by '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The form is released before the data module it was built on, and both before the
    // installation that owns the database.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

void TestConsIgrs::open()
{
    // Each test builds its own form after `init` has seeded the data, so no state carries over
    // between tests.
    m_form = std::make_unique<TFConsIgrs>(*m_dm);
    m_form->show();
}

void TestConsIgrs::opensWithTheActiveCongregations()
{
    open();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Consulta de Igrejas"));
    QCOMPARE(caption(), QStringLiteral("Pesquisa Geral"));
    // Default filter "Todas" with active "Sim" finds only Betel and Sião, shown as 2 padded to six
    // digits.
    QCOMPARE(counter(), QStringLiteral("000002"));
    QCOMPARE(listed(), (QStringList{"Betel", "Sião"}));
    // The second column shows the field's name, not its code.
    QCOMPARE(column(find<ui::DbGrid>("listaGrid")->model(), 1), (QStringList{"Campo Norte", "Campo Sul"}));
    auto* filtro = find<QComboBox>("filtroCombo");
    QCOMPARE(comboItems(filtro), (QStringList{"Bairro", "Cidade", "Campo", "Igreja", "Pastor", "Todas"}));
    QCOMPARE(filtro->currentText(), QStringLiteral("Todas"));
    QCOMPARE(comboItems(find<QComboBox>("ativaCombo")), (QStringList{"Sim", "Não", "Todas"}));
    QCOMPARE(find<QComboBox>("ativaCombo")->currentText(), QStringLiteral("Sim"));
    // The value combo stays disabled while the filter kind is "Todas".
    QVERIFY(!find<QComboBox>("pesquisaCombo")->isEnabled());
    auto* tabs = find<QTabWidget>("paginas");
    QStringList tabTexts;
    for (int i = 0; i < tabs->count(); ++i)
        tabTexts.append(tabs->tabText(i));
    QCOMPARE(tabTexts, (QStringList{"Lista", "Igreja", "Pastor", "Tesouraria", "Secretaria", "Membros"}));
}

// `found` assumes the active combo still holds its default, "Sim". For "Bairro" = "Centro", both
// Betel and Aliança match, but only Betel is active. The "Igreja" row offers all four names,
// inactive ones included, yet finds nothing because Aliança is inactive.
void TestConsIgrs::filterKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("found"); // with "Igr Ativa" = Sim
    QTest::newRow("Bairro") << "Bairro" << QStringList{"Centro", "Vila Nova"} << "Centro" << QStringList{"Betel"};
    QTest::newRow("Cidade") << "Cidade" << QStringList{"Campinas", "Recife"} << "Campinas"
                            << QStringList{"Betel", "Sião"};
    QTest::newRow("Campo") << "Campo" << QStringList{"Campo Norte", "Campo Sul"} << "Campo Sul" << QStringList{"Sião"};
    QTest::newRow("Igreja, inactive one")
        << "Igreja" << QStringList{"Aliança", "Betel", "Cruzeiro", "Sião"} << "Aliança" << QStringList();
    // The pastors are the members named as pastor of some congregation, each once.
    QTest::newRow("Pastor") << "Pastor" << QStringList{"Pr. Jonas", "Pr. Marcos"} << "Pr. Jonas"
                            << QStringList{"Betel"};
}

// Choosing a kind clears the list until a value is chosen. Choosing the value then filters the
// list and appends it to the caption.
void TestConsIgrs::filterKinds()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, offered);
    QFETCH(QString, value);
    QFETCH(QStringList, found);
    open();
    auto* pesquisa = find<QComboBox>("pesquisaCombo");
    chooseText(find<QComboBox>("filtroCombo"), kind);
    QCOMPARE(caption(), QStringLiteral("Pesquisa : ") + kind);
    QCOMPARE(counter(), QStringLiteral("000000"));
    QCOMPARE(listed(), QStringList());
    QVERIFY(pesquisa->isEnabled());
    QCOMPARE(pesquisa->currentText(), QString());
    QCOMPARE(comboItems(pesquisa), offered);

    chooseText(pesquisa, value);
    QCOMPARE(caption(), QStringLiteral("Pesquisa : %1 : %2").arg(kind, value));
    QCOMPARE(listed(), found);
    // A count of 1 renders as "000001": width 6, base 10, padded with '0'.
    QCOMPARE(counter(), QStringLiteral("%1").arg(found.size(), 6, 10, QLatin1Char('0')));
}

// The rows combine a filter with each active choice. "Todas, Não" finds Aliança (false) and
// Cruzeiro (never set). "Cidade, back to Sim" finds nothing, because both Recife congregations,
// Aliança and Cruzeiro, are not active.
void TestConsIgrs::activeCombo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value"); // empty for "Todas"
    QTest::addColumn<QString>("active");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("shownCaption");
    // A congregation never marked active counts as not active.
    QTest::newRow("Todas, Não") << "Todas"
                                << ""
                                << "Não" << QStringList{"Aliança", "Cruzeiro"} << "Pesquisa : Todas : Ativas = Não";
    QTest::newRow("Todas, Todas") << "Todas"
                                  << ""
                                  << "Todas" << QStringList{"Aliança", "Betel", "Cruzeiro", "Sião"}
                                  << "Pesquisa : Todas : Ativas = Todas";
    QTest::newRow("Pastor, Não") << "Pastor"
                                 << "Pr. Jonas"
                                 << "Não" << QStringList{"Aliança"} << "Pesquisa : Pastor : Ativas = Não";
    QTest::newRow("Pastor, Todas") << "Pastor"
                                   << "Pr. Jonas"
                                   << "Todas" << QStringList{"Aliança", "Betel"}
                                   << "Pesquisa : Pastor : Ativas = Todas";
    QTest::newRow("Cidade, back to Sim") << "Cidade"
                                         << "Recife"
                                         << "Sim" << QStringList() << "Pesquisa : Cidade : Ativas = Sim";
}

void TestConsIgrs::activeCombo()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, active);
    QFETCH(QStringList, found);
    QFETCH(QString, shownCaption);
    open();
    chooseText(find<QComboBox>("filtroCombo"), kind);
    if (!value.isEmpty())
        chooseText(find<QComboBox>("pesquisaCombo"), value);
    // Switching to "Todas" first makes the final choice a change even when `active` is "Sim", the
    // default.
    chooseText(find<QComboBox>("ativaCombo"), QStringLiteral("Todas"));
    chooseText(find<QComboBox>("ativaCombo"), active);
    QCOMPARE(caption(), shownCaption);
    QCOMPARE(listed(), found);
    QCOMPARE(counter(), QStringLiteral("%1").arg(found.size(), 6, 10, QLatin1Char('0')));

    // Another value of the same kind keeps the active choice.
    if (kind == QStringLiteral("Pastor")) {
        chooseText(find<QComboBox>("pesquisaCombo"), QStringLiteral("Pr. Marcos"));
        QCOMPARE(listed(), active == QStringLiteral("Não") ? QStringList() : QStringList{"Sião"});
    }
}

// With "Não" and Bairro "Centro", only Aliança matches. Going back to kind "Todas" empties and
// disables the value combo but keeps "Não", so every not-active congregation is listed.
void TestConsIgrs::todasDisablesTheSearchValue()
{
    open();
    auto* pesquisa = find<QComboBox>("pesquisaCombo");
    chooseText(find<QComboBox>("ativaCombo"), QStringLiteral("Não"));
    chooseText(find<QComboBox>("filtroCombo"), QStringLiteral("Bairro"));
    chooseText(pesquisa, QStringLiteral("Centro"));
    QCOMPARE(listed(), QStringList{"Aliança"});
    chooseText(find<QComboBox>("filtroCombo"), QStringLiteral("Todas"));
    QVERIFY(!pesquisa->isEnabled());
    QCOMPARE(pesquisa->count(), 0);
    QCOMPARE(caption(), QStringLiteral("Pesquisa : Todas"));
    QCOMPARE(listed(), (QStringList{"Aliança", "Cruzeiro"}));
    QCOMPARE(counter(), QStringLiteral("000002"));
}

// Active "Todas" puts Cruzeiro, which has no `Ativo` value, in the query so that `locate` can
// reach it. Moving the query's cursor with `locate` is what the tabs follow.
void TestConsIgrs::tabsFollowTheCurrentCongregation()
{
    open();
    chooseText(find<QComboBox>("ativaCombo"), QStringLiteral("Todas"));
    const auto text = [this](const char* name) { return find<QLineEdit>(name)->text(); };
    db::Query& qry = m_form->congregacoes();
    QVERIFY(qry.locate(QStringLiteral("Igreja"), QStringLiteral("Betel")));
    // The congregation's key, zero-padded to three digits.
    QCOMPARE(text("reg2Edit"), QStringLiteral("%1").arg(m_reg2["Betel"], 3, 10, QLatin1Char('0')));
    QCOMPARE(text("igrejaEdit"), QStringLiteral("Betel"));
    QCOMPARE(text("bairroEdit"), QStringLiteral("Centro"));
    QCOMPARE(text("cidadeEdit"), QStringLiteral("Campinas"));
    QCOMPARE(text("ufEdit"), QStringLiteral("SP"));
    QCOMPARE(text("campoEdit"), QStringLiteral("Campo Norte"));
    QCOMPARE(text("cnpjEdit"), QStringLiteral("12.345.678/0001-90"));

    // The pastor is a member: his own address, neighbourhood and city, not the congregation's.
    QCOMPARE(text("pastorNomeEdit"), QStringLiteral("Pr. Jonas"));
    QCOMPARE(text("pastorEnderecoEdit"), QStringLiteral("Rua A, 1"));
    QCOMPARE(text("pastorBairroEdit"), QStringLiteral("Vila Nova"));
    QCOMPARE(text("pastorCidadeEdit"), QStringLiteral("Recife"));
    QCOMPARE(text("pastorUFEdit"), QStringLiteral("PE"));
    QCOMPARE(text("pastorEmailEdit"), QStringLiteral("jonas@igreja.org"));
    QCOMPARE(text("pastorCelularEdit"), QStringLiteral("81 9999-0000"));
    QCOMPARE(text("tesoureiroNomeEdit"), QStringLiteral("Maria Tesoureira"));
    QCOMPARE(text("tesoureiroCidadeEdit"), QStringLiteral("Campinas"));
    QCOMPARE(text("secretarioNomeEdit"), QStringLiteral("João Secretário"));
    QCOMPARE(text("secretarioCelularEdit"), QStringLiteral("19 98888-7777"));
    // The members grid lists every member whose `CodIgr` is Betel's, sorted by name.
    QCOMPARE(column(find<ui::DbGrid>("membrosGrid")->model()),
             (QStringList{"Ana Membro", "João Secretário", "Maria Tesoureira", "Pr. Jonas"}));

    // Cruzeiro has no pastor, officers or members, so every name box and the members grid are
    // empty.
    QVERIFY(qry.locate(QStringLiteral("Igreja"), QStringLiteral("Cruzeiro")));
    for (const char* name : {"pastorNomeEdit", "tesoureiroNomeEdit", "secretarioNomeEdit"})
        QCOMPARE(text(name), QString());
    QCOMPARE(find<ui::DbGrid>("membrosGrid")->model()->rowCount(), 0);

    QVERIFY(qry.locate(QStringLiteral("Igreja"), QStringLiteral("Sião")));
    QCOMPARE(text("pastorNomeEdit"), QStringLiteral("Pr. Marcos"));
    QCOMPARE(text("pastorFoneEdit"), QStringLiteral("19 3222-1111"));
    QCOMPARE(column(find<ui::DbGrid>("membrosGrid")->model()), QStringList{"Pr. Marcos"});
}

// Between choosing a filter kind and choosing its value nothing is listed: no tab shows the congregation that was
// current before, its members included.
void TestConsIgrs::choosingAKindEmptiesEveryTab()
{
    open();
    chooseText(find<QComboBox>("ativaCombo"), QStringLiteral("Todas"));
    QVERIFY(m_form->congregacoes().locate(QStringLiteral("Igreja"), QStringLiteral("Betel")));
    auto* membros = find<ui::DbGrid>("membrosGrid");
    // Betel's three officers plus Ana Membro.
    QCOMPARE(membros->model()->rowCount(), 4);
    QCOMPARE(membros->verticalHeader()->count(), 4);

    chooseText(find<QComboBox>("filtroCombo"), QStringLiteral("Bairro"));
    QCOMPARE(listed(), QStringList());
    QCOMPARE(membros->model()->rowCount(), 0);
    QCOMPARE(membros->verticalHeader()->count(), 0); // what the grid shows, not only what its model holds
    for (const char* name : {"reg2Edit", "igrejaEdit", "pastorNomeEdit", "secretarioNomeEdit"})
        QCOMPARE(find<QLineEdit>(name)->text(), QString());
}

// Only the buttons that move the cursor are shown. An editing button counts as hidden whether it
// is absent or merely not visible.
void TestConsIgrs::navigatorMovesOnly()
{
    open();
    auto* nav = find<ui::DbNavigator>("navigator");
    for (Nav b : {Nav::First, Nav::Prior, Nav::Next, Nav::Last})
        QVERIFY(nav->button(b)->isVisible());
    for (Nav b : {Nav::Insert, Nav::Delete, Nav::Edit, Nav::Post, Nav::Cancel})
        QVERIFY(!nav->button(b) || !nav->button(b)->isVisible());
    // The default list is Betel then Sião, so Last lands on Sião.
    nav->press(Nav::Last);
    QCOMPARE(find<QLineEdit>("igrejaEdit")->text(), QStringLiteral("Sião"));
}

// With Cidade "Campinas" and active "Sim", the query holds Betel and Sião, and the report is built
// from that query.
void TestConsIgrs::reportHasOneSheetPerCongregation()
{
    open();
    chooseText(find<QComboBox>("filtroCombo"), QStringLiteral("Cidade"));
    chooseText(find<QComboBox>("pesquisaCombo"), QStringLiteral("Campinas"));
    const report::RenderedDocument doc =
        churches::TFPrintConsIgreja::build(*m_db, m_form->congregacoes(), m_clock.now());
    QCOMPARE(doc.recordCount, 2);
    QStringList all;
    // The texts of every page are joined in page order so that sections can be checked across page
    // breaks.
    for (int page = 0; page < doc.pages.size(); ++page) {
        const QStringList texts = doc.pageTexts(page);
        QVERIFY(texts.contains(QStringLiteral("Igreja Evangélica Central")));
        QVERIFY(texts.contains(QStringLiteral("Secretaria de Igrejas - Fichas de Igrejas")));
        all += texts;
    }
    // Sections in order for each congregation, Betel before Sião.
    const QStringList order{"Igreja",           "Betel",      "Pastor",          "Pr. Jonas", "Tesouraria",
                            "Maria Tesoureira", "Secretaria", "João Secretário", "Igreja",    "Sião",
                            "Pastor",           "Pr. Marcos", "Tesouraria",      "Secretaria"};
    // Each text must be found after the position of the one before it. The search starts at -1, so
    // the first text may sit anywhere. The second "Igreja" is therefore only accepted after "João
    // Secretário", which puts Betel's sheet before Sião's.
    qsizetype at = -1;
    for (const QString& text : order) {
        const qsizetype next = all.indexOf(text, at + 1);
        // For the first text `at` is -1, and `all.value(-1)` yields an empty string instead of
        // failing.
        QVERIFY2(next > at, qPrintable(text + QStringLiteral(" after ") + all.value(at)));
        at = next;
    }
    // The captions contain non-ASCII text, so they are converted with `fromUtf8`.
    for (const char* caption :
         {"Código:", "Campo:",  "Igreja:",       "Endereço:",         "Bairro:",       "Cidade:",
          "UF:",     "CEP:",    "Caixa Postal:", "CEP Caixa Postal:", "CNPJ:",         "Telefone:",
          "E-mail:", "Pastor:", "Celular:",      "Ordenação:",        "Conjugê:",      "Entrada:",
          "RG:",     "CPF:",    "Observação:",   "Tesoureiro(a):",    "Secretario(a):"})
        QVERIFY2(all.contains(QString::fromUtf8(caption)), caption);
    // One treasurer caption per congregation, even though Sião has no treasurer.
    QCOMPARE(all.count(QStringLiteral("Tesoureiro(a):")), 2);
    // Names of codes, not the codes; the pastor's data are his own as a member.
    for (const char* value : {"Campo Norte", "Campo Sul", "Centro", "Campinas", "SP", "Av. Brasil, 100",
                              "12.345.678/0001-90", "Rua A, 1", "Vila Nova", "Recife", "PE", "50000-000",
                              "jonas@igreja.org", "Raquel", "20/05/2001", "RG123", "Rua B, 2", "19 98888-7777"})
        QVERIFY2(all.contains(QString::fromUtf8(value)), value);
    QVERIFY(all.contains(QStringLiteral("%1").arg(m_reg2["Betel"], 3, 10, QLatin1Char('0'))));
    // Aliança is in Recife and inactive, so it is neither found nor printed.
    QVERIFY(!all.contains(QStringLiteral("Aliança")));
}

void TestConsIgrs::reportButtonPreviewsTheCongregationsFound()
{
    open();
    int pages = -1;
    QString firstPageText;
    // The handler runs when the preview opens modally. It records the page count and closes the
    // preview so that `trigger()` can return.
    const auto preview = onModal<report::ReportPreview>([&](report::ReportPreview& modal) {
        pages = modal.pageCount();
        modal.close();
    });
    REQUIRE_CHILD(QAction, m_form.get(), "relatorioAction")->trigger();
    QVERIFY(pages >= 1);
    // Previewing shows no message through the scripted dialogs.
    QVERIFY(m_dialogs.texts().isEmpty());
}

QTEST_MAIN(TestConsIgrs)
#include "tst_consigrs.moc"
