/*
 * Exercises the visitor search and print form TFPrintVisitas, the visitor register TFCadVisitas
 * with its planned-activity, history and activity-kind dialogs, and the VisitorSearch range
 * builder on its own. init seeds a church name, two congregations, and the neighbourhood and city
 * every visitor points to, then builds a TDm with the seat as current congregation. Tests add
 * TbVisita rows with addVisitor, open a form, drive its named child widgets, and compare visible
 * rows, rendered documents and the ScriptedDialogs transcript. Forms are built on m_dm, so cleanup
 * resets them before it and the installation last.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "community/TFCadVisitas.h"
#include "community/TFPrintVisitas.h"
#include "community/TFVisAtiv.h"
#include "community/TFVisitaHistor.h"
#include "community/TFVisitaPed.h"
#include "community/VisitorSearch.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using community::TFCadVisitas;
using community::TFPrintVisitas;
using community::VisitorSearch;
using Entry = ui::ScriptedDialogs::Entry;
using Nav = ui::DbNavigator::Button;
using State = db::DataSet::State;

namespace {

// Clock time. The access rows in the consult-only test carry the same day.
const QDateTime Now(QDate(2025, 6, 10), QTime(14, 5, 0));
const QString Visita = QStringLiteral("TbVisita");

// Builds the transcript entry for an information message.
Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

} // namespace

class TestVisitors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void searchFindsByBoundRanges_data();
    void searchFindsByBoundRanges();
    void hostileTextFindsNothingAndBreaksNothing_data();
    void hostileTextFindsNothingAndBreaksNothing();
    void cancelShowsTheWholeCongregationAgain();
    void allCongregationsReportNamesTheCurrentOne();
    void labelsCarryTheLookedUpAddress();

    void newVisitorNeedsACongregation();
    void newVisitorTakesTheCongregation();
    void consultOnlySaveIsRefusedAndDropped();
    void newPlannedActivityStartsUntickedForTheVisitor();
    void followUpNeedsACongregationAndAVisitor();
    void historyRowBelongsToTheVisitor();
    void usedActivityKindCannotBeDeleted();

private:
    // Every visitor gets neighbourhood 701, city 802, the same Cep and the street "Rua <code>". A
    // default QDate leaves the visit date empty.
    void addVisitor(int code, int congregation, const QString& name, const QDate& visit = {});
    [[nodiscard]] bool openSearch();
    [[nodiscard]] bool openRegister();
    // kind is "code", "name", or anything else for dates. The helper fills both bounds as a user
    // would and presses Pesquisar.
    void runSearch(const QString& kind, const QString& from, const QString& to);
    // Visitor names in the order the form's table holds them.
    QStringList foundNames() const;

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    // Created after the seed rows, with the seat as current congregation.
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFPrintVisitas> m_search;
    std::unique_ptr<TFCadVisitas> m_register;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    int m_sede = 0, m_norte = 0;
};

void TestVisitors::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    m_db->update(QStringLiteral("TbIgr"), {}, {{QStringLiteral("Igreja"), QStringLiteral("Igreja Matriz da Paz")}});
    // Codes come from insert and are kept for the tests.
    m_sede = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"}}));
    m_norte = int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}}));
    m_db->insert(QStringLiteral("TbBairro"), {{"CodBairr", 701}, {"Bairro", "Vila Nova"}});
    m_db->insert(QStringLiteral("TbCidade"), {{"CdCidade", 802}, {"Cidade", "Londrina"}, {"UF", "PR"}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // Both forms therefore open scoped to the seat.
    QVERIFY(m_dm->setCurrentCongregation(m_sede));
}

void TestVisitors::cleanup()
{
    // Any question left without an answer fails the test and lists the question texts.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Forms first, then TDm, then the installation they all rely on.
    m_search.reset();
    m_register.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

void TestVisitors::addVisitor(int code, int congregation, const QString& name, const QDate& visit)
{
    m_db->insert(Visita, {{"CodVis", code},
                          {"CdIgr2", congregation},
                          {"Nome", name},
                          {"Endereco", QStringLiteral("Rua %1").arg(code)},
                          {"CdBairro", 701},
                          {"CdCidade", 802},
                          {"Cep", "86000-000"},
                          {"DataVisita", visit}});
}

bool TestVisitors::openSearch()
{
    m_search = std::make_unique<TFPrintVisitas>(*m_dm);
    return showActive(*m_search);
}

bool TestVisitors::openRegister()
{
    m_register = std::make_unique<TFCadVisitas>(*m_dm);
    return showActive(*m_register);
}

void TestVisitors::runSearch(const QString& kind, const QString& from, const QString& to)
{
    if (kind == QStringLiteral("code")) {
        REQUIRE_CHILD(QRadioButton, m_search.get(), "codigoRadio")->click();
        auto* de = REQUIRE_CHILD(QLineEdit, m_search.get(), "codigoDeEdit");
        auto* ate = REQUIRE_CHILD(QLineEdit, m_search.get(), "codigoAteEdit");
        // Cleared first so the typed text replaces an earlier search; one test searches twice.
        de->clear();
        ate->clear();
        typeText(de, from);
        typeText(ate, to);
    } else if (kind == QStringLiteral("name")) {
        REQUIRE_CHILD(QRadioButton, m_search.get(), "nomeRadio")->click();
        // Name bounds go into the combos' edit text, not a list index.
        REQUIRE_CHILD(QComboBox, m_search.get(), "nomeDeCombo")->setCurrentText(from);
        REQUIRE_CHILD(QComboBox, m_search.get(), "nomeAteCombo")->setCurrentText(to);
    } else {
        REQUIRE_CHILD(QRadioButton, m_search.get(), "dataVisitaRadio")->click();
        auto* de = REQUIRE_CHILD(ui::DbDateEdit, m_search.get(), "dataDeEdit");
        auto* ate = REQUIRE_CHILD(ui::DbDateEdit, m_search.get(), "dataAteEdit");
        // Dates are typed into the date edits' line edits, character by character.
        typeText(de->lineEdit(), from);
        typeText(ate->lineEdit(), to);
    }
    REQUIRE_CHILD(QPushButton, m_search.get(), "pesquisarButton")->click();
}

QStringList TestVisitors::foundNames() const
{
    QStringList names;
    const db::Table& t = m_search->visitors();
    for (int row = 0; row < t.recordCount(); ++row)
        names << t.valueAt(row, QStringLiteral("Nome")).toString();
    return names;
}

void TestVisitors::searchFindsByBoundRanges_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("names"); // in name order
    // Expected descricaoLabel text, built from the kind and both bounds.
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("warned");

    // Compared as text, "10" would sort before "9" and find nothing. As numbers the range holds
    // codes 9 and 10, since code 8 does not exist.
    QTest::newRow("codes 9 to 10 compare as numbers")
        << "code"
        << "9"
        << "10" << QStringList{"Nair", "Otávio"} << "Código de:9 a 10" << false;
    QTest::newRow("codes 10 to 9 warn and find nothing") << "code"
                                                         << "10"
                                                         << "9" << QStringList{} << "Código de:10 a 9" << true;
    QTest::newRow("codes 2 to 2") << "code"
                                  << "2"
                                  << "2" << QStringList{"érica"} << "Código de:2 a 2" << false;
    // A range ignores accents and case, and the upper letter C takes every name starting with C,
    // not only "C" itself.
    QTest::newRow("letters A to C: accents, case, Carlos and Czar")
        << "name"
        << "A"
        << "C" << QStringList{"Ângela", "bruno", "Carlos", "Czar Pedro"} << "Nome de: A a C" << false;
    QTest::newRow("letter E finds érica") << "name"
                                          << "E"
                                          << "E" << QStringList{"érica"} << "Nome de: E a E" << false;
    QTest::newRow("letters Y to Z") << "name"
                                    << "Y"
                                    << "Z" << QStringList{"Zélia"} << "Nome de: Y a Z" << false;
    QTest::newRow("letters C to A warn and find nothing") << "name"
                                                          << "C"
                                                          << "A" << QStringList{} << "Nome de: C a A" << true;
    // Both ends are inclusive: 28/12/2024 and 05/01/2025 are found, while 27/12 and 06/01 are not.
    // The north visitor of 01/01/2025 is outside the seat.
    QTest::newRow("dates compare as dates, across years")
        << "date"
        << "28/12/2024"
        << "05/01/2025" << QStringList{"Carlos", "érica"} << "Data de visita: 28/12/2024 a 05/01/2025" << false;
    QTest::newRow("dates reversed warn and find nothing")
        << "date"
        << "05/01/2025"
        << "28/12/2024" << QStringList{} << "Data de visita: 05/01/2025 a 28/12/2024" << true;
}

void TestVisitors::searchFindsByBoundRanges()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, names);
    QFETCH(QString, description);
    QFETCH(bool, warned);
    addVisitor(1, m_sede, QStringLiteral("Ângela"), QDate(2024, 11, 3));
    addVisitor(2, m_sede, QStringLiteral("érica"), QDate(2025, 1, 5));
    addVisitor(3, m_sede, QStringLiteral("Carlos"), QDate(2024, 12, 28));
    addVisitor(4, m_sede, QStringLiteral("Daniel"), QDate(2025, 1, 6));
    addVisitor(5, m_sede, QStringLiteral("bruno"), QDate(2024, 12, 27));
    addVisitor(6, m_sede, QStringLiteral("Zélia"));
    addVisitor(7, m_sede, QStringLiteral("Czar Pedro"));
    addVisitor(9, m_sede, QStringLiteral("Nair"));
    addVisitor(10, m_sede, QStringLiteral("Otávio"));
    // Its date lies inside the date range, so only the congregation filter keeps it out.
    addVisitor(11, m_norte, QStringLiteral("Carla do Norte"), QDate(2025, 1, 1)); // another congregation
    QVERIFY(openSearch());
    // Nine seat visitors show before any search.
    QCOMPARE(m_search->visitors().recordCount(), 9);

    runSearch(kind, from, to);
    QCOMPARE(foundNames(), names);
    QCOMPARE(REQUIRE_CHILD(QLabel, m_search.get(), "descricaoLabel")->text(), description);
    // Reversed bounds give exactly one warning, VisitorSearch::reversedWarning. Valid bounds give
    // none.
    QCOMPARE(m_dialogs.transcript(), warned ? QList<Entry>{info(VisitorSearch::reversedWarning())} : QList<Entry>{});
}

void TestVisitors::hostileTextFindsNothingAndBreaksNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("problem");
    const QString codes = QStringLiteral("Informe o código inicial e o final!");
    const QString letters = QStringLiteral("Escolha a letra inicial e a final!");
    // Each row must be marked invalid by build with the given message: non-numeric or empty code
    // bounds, quoted text, two letters or a digit as a letter, and no dates.
    QTest::newRow("code quote") << int(VisitorSearch::Kind::Code) << "1' or '1'='1"
                                << "9" << codes;
    QTest::newRow("code statement") << int(VisitorSearch::Kind::Code) << "1; DROP TABLE TbVisita"
                                    << "9" << codes;
    QTest::newRow("code empty") << int(VisitorSearch::Kind::Code) << ""
                                << "9" << codes;
    QTest::newRow("letter quote") << int(VisitorSearch::Kind::Name) << "A' or nome <> '"
                                  << "C" << letters;
    QTest::newRow("two letters") << int(VisitorSearch::Kind::Name) << "A"
                                 << "CZ" << letters;
    QTest::newRow("digit for a letter") << int(VisitorSearch::Kind::Name) << "1"
                                        << "C" << letters;
    QTest::newRow("no dates") << int(VisitorSearch::Kind::Date) << ""
                              << ""
                              << "Informe a data inicial e a final!";
}

void TestVisitors::hostileTextFindsNothingAndBreaksNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, problem);
    // VisitorSearch is exercised first with no form at all.
    VisitorSearch s;
    s.kind = VisitorSearch::Kind(kind);
    s.from = from;
    s.to = to;
    const VisitorSearch::Result r = s.build();
    QVERIFY(!r.valid);
    QCOMPARE(r.problem, problem);

    // On the form the code boxes take digits only, so the same text becomes what its digits say.
    addVisitor(1, m_sede, QStringLiteral("Ana"));
    addVisitor(11, m_sede, QStringLiteral("Beto"));
    QVERIFY(openSearch());
    // The code box keeps digits only: "1' or '1'='1" becomes "111" and "x;--" becomes empty, so
    // the search stops on the missing bound.
    runSearch(QStringLiteral("code"), QStringLiteral("1' or '1'='1"), QStringLiteral("x;--"));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_search.get(), "codigoDeEdit")->text(), QStringLiteral("111"));
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Informe o código inicial e o final!"))});
    // Both visitors from before the search are still listed, and TbVisita still has two rows.
    QCOMPARE(foundNames(), QStringList({"Ana", "Beto"})); // nothing changed
    QCOMPARE(m_db->count(Visita), 2);
}

void TestVisitors::cancelShowsTheWholeCongregationAgain()
{
    addVisitor(1, m_sede, QStringLiteral("Ana"));
    addVisitor(2, m_sede, QStringLiteral("Bia"));
    addVisitor(3, m_norte, QStringLiteral("Caio"));
    QVERIFY(openSearch());
    // The opening label and the label after Cancelar differ in case and spacing. Both texts are
    // pinned exactly.
    QCOMPARE(REQUIRE_CHILD(QLabel, m_search.get(), "descricaoLabel")->text(), QStringLiteral("Todo Cadastro ...!"));
    runSearch(QStringLiteral("code"), QStringLiteral("2"), QStringLiteral("3"));
    QCOMPARE(foundNames(), QStringList{"Bia"});
    // Cancelar restores the seat's full list.
    REQUIRE_CHILD(QPushButton, m_search.get(), "cancelarButton")->click();
    QCOMPARE(foundNames(), QStringList({"Ana", "Bia"}));
    QCOMPARE(REQUIRE_CHILD(QLabel, m_search.get(), "descricaoLabel")->text(), QStringLiteral(" Todo cadastro..!"));

    // The search stays in force across "Todas Igrejas".
    runSearch(QStringLiteral("code"), QStringLiteral("2"), QStringLiteral("3"));
    // Ticking "Todas Igrejas" keeps the 2 to 3 code range but drops the congregation filter, so
    // the north visitor with code 3 joins. The congregation combo is disabled.
    REQUIRE_CHILD(QCheckBox, m_search.get(), "todasIgrejasCheck")->click();
    QCOMPARE(foundNames(), QStringList({"Bia", "Caio"}));
    QVERIFY(!REQUIRE_CHILD(QComboBox, m_search.get(), "igrejaCombo")->isEnabled());
}

void TestVisitors::allCongregationsReportNamesTheCurrentOne()
{
    addVisitor(1, m_sede, QStringLiteral("Ana Sede"), QDate(2025, 2, 1));
    addVisitor(2, m_norte, QStringLiteral("Bruno Norte"));
    for (int i = 3; i <= 12; ++i)
        addVisitor(i, m_sede, QStringLiteral("Visitante %1").arg(i, 2, 10, QLatin1Char('0')));
    // Visitor 1 gets a phone and an Obs that contains markup.
    m_db->update(Visita, db::Filter::eq(QStringLiteral("CodVis"), 1),
                 {{"Fone", "43 3333-0000"}, {"Obs", "<b>veio com a família</b>"}});
    QVERIFY(openSearch());
    // All congregations are listed, yet the header names only the current congregation.
    REQUIRE_CHILD(QCheckBox, m_search.get(), "todasIgrejasCheck")->click();
    const report::RenderedDocument doc = m_search->reportDocument();
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.pageSizeMm().toSize(), QSizeF(215.9, 355.6).toSize()); // Legal
    const QStringList texts = doc.pageTexts(0);
    QVERIFY(texts.contains(QStringLiteral("Relatório dos Visitantes")));
    QVERIFY(texts.contains(QStringLiteral("Sede Central")));
    QVERIFY(!texts.contains(QStringLiteral("Congregação Norte")));
    QVERIFY(texts.contains(QStringLiteral("Pesquisa:")));
    // No search was run, so the opening description prints.
    QVERIFY(texts.contains(QStringLiteral("Todo Cadastro ...!")));
    QVERIFY(texts.contains(QStringLiteral("<b>veio com a família</b>"))); // typed text prints as typed
    QVERIFY(texts.contains(QStringLiteral("01/02/2025")));
    QVERIFY(texts.contains(QStringLiteral("Londrina")));
    QVERIFY(texts.contains(QStringLiteral("Bruno Norte")));
    // Two columns without a gap: the blocks run down the left one, then on at the top of the right one.
    const auto first = reporttest::findText(doc, QStringLiteral("Ana Sede"));
    const auto last = reporttest::findText(doc, QStringLiteral("Visitante 12"));
    QVERIFY(first && last);
    // The first block's name starts at x = 10 + 22 = 32.
    QCOMPARE(qRound(first->item.rect.left()), 10 + 22);
    QVERIFY(last->item.rect.left() > first->item.rect.left() + 95);
    // The smallest top among "Visitante" texts right of x = 100 is where the right column starts.
    // It must equal the first block's top to a tenth.
    double rightTop = 1e9;
    for (const reporttest::Placed& p : reporttest::texts(doc))
        if (p.text.startsWith(QStringLiteral("Visitante")) && p.rect.left() > 100)
            rightTop = std::min(rightTop, p.rect.top());
    QCOMPARE(qRound(rightTop * 10), qRound(first->item.rect.top() * 10));
}

void TestVisitors::labelsCarryTheLookedUpAddress()
{
    addVisitor(5, m_sede, QStringLiteral("Ana Sede"));
    addVisitor(6, m_sede, QStringLiteral("Bruno Sede"));
    QVERIFY(openSearch());
    const report::RenderedDocument doc = m_search->labelDocument();
    QCOMPARE(doc.pages.size(), 1);
    const auto name = reporttest::findText(doc, QStringLiteral("Bruno Sede"));
    const auto street = reporttest::findText(doc, QStringLiteral("Rua 6"));
    QVERIFY(name && street);
    QVERIFY(name->item.rect.left() > 100);                                        // the second label, right-hand column
    QCOMPARE(qRound((street->item.rect.top() - name->item.rect.top()) * 10), 50); // 7.4 - 2.4 mm
    const QStringList texts = doc.pageTexts(0);
    // Neighbourhood, city, state and Cep print on each of the two labels, so each appears twice.
    for (const QString& t : QStringList{"Vila Nova", "Londrina", "PR", "86000-000"})
        QCOMPARE(texts.count(t), 2);
}

void TestVisitors::newVisitorNeedsACongregation()
{
    QVERIFY(openRegister());
    // Added after the form opened. Once no congregation is chosen, the list is empty anyway.
    addVisitor(1, m_sede, QStringLiteral("Ana"));
    REQUIRE_CHILD(QComboBox, m_register.get(), "igrejaCombo")->setCurrentIndex(-1); // none chosen
    m_register->scope()->apply();
    QCOMPARE(m_register->visitors().recordCount(), 0);
    REQUIRE_CHILD(QToolButton, m_register.get(), "novoButton")->click();
    QCOMPARE(m_register->visitors().state(), State::Browse);
    // The only dialog asks for a congregation, and no insert starts.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Defina a igreja para o cadastro!"))});
}

void TestVisitors::newVisitorTakesTheCongregation()
{
    // Only a north visitor exists, so the seat's list opens empty.
    addVisitor(1, m_norte, QStringLiteral("Outro"));
    QVERIFY(openRegister());
    QCOMPARE(m_register->visitors().recordCount(), 0);
    REQUIRE_CHILD(QToolButton, m_register.get(), "novoButton")->click();
    QCOMPARE(m_register->visitors().state(), State::Insert);
    // Focus lands in a child of dataVisitaEdit, hence parentWidget.
    QCOMPARE(QApplication::focusWidget()->parentWidget()->objectName(), QStringLiteral("dataVisitaEdit"));
    typeText(REQUIRE_CHILD(QLineEdit, m_register.get(), "nomeEdit"), QStringLiteral("Nova Visita"));
    REQUIRE_CHILD(QToolButton, m_register.get(), "salvarButton")->click();
    // Saved under the current congregation, the seat, with no congregation typed.
    QCOMPARE(m_db->lookup(Visita, "Nome", "Nova Visita", "CdIgr2").toInt(), m_sede);
    QCOMPARE(m_register->visitors().recordCount(), 1);
}

void TestVisitors::consultOnlySaveIsRefusedAndDropped()
{
    addVisitor(1, m_sede, QStringLiteral("Ana"));
    QVERIFY(openRegister());
    typeText(REQUIRE_CHILD(QLineEdit, m_register.get(), "nomeEdit"), QStringLiteral(" Proibida"));
    // Typing alone puts the record in Edit.
    QCOMPARE(m_register->visitors().state(), State::Edit);
    // Inserted after editing began, so the refusal hits the save.
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", QDate(2025, 6, 10)}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
    REQUIRE_CHILD(QToolButton, m_register.get(), "salvarButton")->click();
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("beep"), {}}, info(QStringLiteral("Procedimento não autorizado!"))}));
    // The edit is cancelled rather than left pending, and the stored name is unchanged.
    QCOMPARE(m_register->visitors().state(), State::Browse);
    QCOMPARE(m_db->lookup(Visita, "CodVis", 1, "Nome").toString(), QStringLiteral("Ana"));
}

void TestVisitors::newPlannedActivityStartsUntickedForTheVisitor()
{
    addVisitor(4, m_sede, QStringLiteral("Ana"));
    addVisitor(7, m_sede, QStringLiteral("Bia"));
    const qint64 visita = m_db->insert(QStringLiteral("TbVisAtv"), {{"Atividade", "Visita"}});
    // A ticked row of another visitor, so a copied value would show.
    m_db->insert(QStringLiteral("TbVisPed"), {{"CdVisita", 4}, {"CdAtividade", visita}, {"AtivOk", true}});
    QVERIFY(openRegister());
    m_register->visitors().last(); // Bia, code 7
    QCOMPARE(m_register->plans().recordCount(), 0);
    bool checked = true;
    {
        // In the plans dialog, Insert must fill CdVisita with the current visitor's code 7 and the
        // seat, and start AtivOk false with focus on the activity combo. The check box state is
        // captured for a check after the dialog closes.
        const auto plans = onModal<community::TFVisitaPed>([&](community::TFVisitaPed& f) {
            REQUIRE_CHILD(ui::DbNavigator, &f, "navigator")->press(Nav::Insert);
            db::Table& t = m_register->plans();
            QCOMPARE(t.state(), State::Insert);
            QCOMPARE(t.value("CdVisita").toInt(), 7);
            QCOMPARE(t.value("CdIgr2").toInt(), m_sede);
            QCOMPARE(t.value("AtivOk"), QVariant(false));
            auto* combo = REQUIRE_CHILD(ui::DbLookupCombo, &f, "cdAtividadeCombo");
            QCOMPARE(f.focusWidget(), combo);
            checked = REQUIRE_CHILD(QCheckBox, &f, "ativOkCheck")->isChecked();
            chooseText(combo, QStringLiteral("Visita"));
            REQUIRE_CHILD(ui::DbNavigator, &f, "navigator")->press(Nav::Post);
            f.accept();
        });
        // The braces end the watcher as soon as the dialog has run.
        REQUIRE_CHILD(QToolButton, m_register.get(), "agendaButton")->click();
    }
    QVERIFY(!checked);
    // Exactly one unticked plan for visitor 7. Visitor 4's ticked row is not counted.
    QCOMPARE(m_db->count(QStringLiteral("TbVisPed"), db::Filter::eq("CdVisita", 7) && db::Filter::eq("AtivOk", false)),
             1);
    QCOMPARE(m_register->plans().recordCount(), 1);
    // The register's plan list refreshes and shows the activity name looked up from TbVisAtv.
    QCOMPARE(m_register->plans().asString("Atividade"), QStringLiteral("Visita"));
}

void TestVisitors::followUpNeedsACongregationAndAVisitor()
{
    QVERIFY(openRegister());
    // The seat has no visitors, so both follow-up buttons refuse with the same message.
    REQUIRE_CHILD(QToolButton, m_register.get(), "agendaButton")->click(); // no visitor in the congregation
    REQUIRE_CHILD(QToolButton, m_register.get(), "historicoButton")->click();
    QCOMPARE(m_dialogs.transcript(), QList<Entry>({info(QStringLiteral("Salve o visitante antes das atividades!")),
                                                   info(QStringLiteral("Salve o visitante antes das atividades!"))}));
    m_dialogs.clear();
    // With no congregation chosen, the congregation message comes instead.
    REQUIRE_CHILD(QComboBox, m_register.get(), "igrejaCombo")->setCurrentIndex(-1);
    m_register->scope()->apply();
    REQUIRE_CHILD(QToolButton, m_register.get(), "historicoButton")->click();
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Defina a igreja para o cadastro!"))});
}

void TestVisitors::historyRowBelongsToTheVisitor()
{
    addVisitor(3, m_sede, QStringLiteral("Ana Clara"));
    QVERIFY(openRegister());
    {
        const auto history = onModal<community::TFVisitaHistor>([&](community::TFVisitaHistor& f) {
            // The dialog opens on the current visitor.
            QCOMPARE(REQUIRE_CHILD(QLineEdit, &f, "nomeVisitanteEdit")->text(), QStringLiteral("Ana Clara"));
            auto* close = REQUIRE_CHILD(QToolButton, &f, "fecharButton");
            QVERIFY(close->isEnabled());
            REQUIRE_CHILD(QToolButton, &f, "novoButton")->click();
            // Closing is disabled while a row is being inserted and is enabled again after saving.
            QVERIFY(!close->isEnabled());
            // Digits only, read back as 9 June 2025.
            typeText(REQUIRE_CHILD(ui::DbDateEdit, &f, "dataEdit")->lineEdit(), QStringLiteral("09062025"));
            typeText(REQUIRE_CHILD(QLineEdit, &f, "atividadeEdit"), QStringLiteral("Oração na casa"));
            REQUIRE_CHILD(QToolButton, &f, "salvarButton")->click();
            QVERIFY(close->isEnabled());
            REQUIRE_CHILD(QToolButton, &f, "novoButton")->click(); // left pending: closing drops it
            f.reject();
        });
        REQUIRE_CHILD(QToolButton, m_register.get(), "historicoButton")->click();
    }
    // Only the saved row remains; reject dropped the pending one.
    QCOMPARE(m_db->count(QStringLiteral("TbVisitb")), 1);
    QCOMPARE(m_db->lookup(QStringLiteral("TbVisitb"), "CdVisita", 3, "Atividade").toString(),
             QStringLiteral("Oração na casa"));
    QCOMPARE(m_register->history().state(), State::Browse);
    QCOMPARE(m_register->history().asDate("Data"), QDate(2025, 6, 9));
}

void TestVisitors::usedActivityKindCannotBeDeleted()
{
    addVisitor(1, m_sede, QStringLiteral("Ana"));
    const qint64 used = m_db->insert(QStringLiteral("TbVisAtv"), {{"Atividade", "Ligação"}});
    m_db->insert(QStringLiteral("TbVisAtv"), {{"Atividade", "Visita"}});
    // A plan row refers to the first kind, while the second kind is unused.
    m_db->insert(QStringLiteral("TbVisPed"), {{"CdVisita", 1}, {"CdAtividade", used}});
    QVERIFY(openRegister());
    const auto kinds = onModal<community::TFVisAtiv>([&](community::TFVisAtiv& f) {
        auto* nav = REQUIRE_CHILD(ui::DbNavigator, &f, "navigator");
        f.activities().first(); // "Ligação"
        // Each delete asks a question, so a yes is queued before each press.
        m_dialogs.queueAnswer(true);
        nav->press(Nav::Delete);
        // The used kind stays: the yes is followed by a refusal, and the count holds at 2.
        QCOMPARE(f.activities().recordCount(), 2);
        f.activities().last(); // "Visita"
        m_dialogs.queueAnswer(true);
        nav->press(Nav::Delete);
        QCOMPARE(f.activities().recordCount(), 1);
        f.reject();
    });
    REQUIRE_CHILD(QToolButton, m_register.get(), "listaAtividadeButton")->click();
    // Both questions are asked, but only the used kind gets the refusal message.
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("question"), QStringLiteral("Excluir o registro?")},
                           info(QStringLiteral("Este registro não pode ser deletado!")),
                           {QStringLiteral("question"), QStringLiteral("Excluir o registro?")}}));
    QCOMPARE(m_db->count(QStringLiteral("TbVisAtv")), 1);
    QCOMPARE(m_db->lookup(QStringLiteral("TbVisAtv"), "CodAtiv", used, "Atividade").toString(),
             QStringLiteral("Ligação"));
}

QTEST_MAIN(TestVisitors)
#include "tst_visitors.moc"
