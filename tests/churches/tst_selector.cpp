/*
 * Qt tests for the congregation selector (LookupIgreja) and for CongregationScope, which ties a
 * form's table, navigator and search/print buttons to the current congregation held by TDm. Before
 * each test, init builds a fresh installation with three congregations (one inactive) and three
 * events, then opens TDm's TbIgrejas. After each test, cleanup fails it if a scripted dialog
 * question went unanswered. Most tests build an EventsForm, activate it with showActive, pick in
 * the selector or press navigator buttons, and then compare the restricted rows, the codes the
 * scope applied, button states and the dialog transcript.
 */
#include "FormTesting.h"
#include "TestInstallation.h"
#include "forms/CongregationScope.h"
#include "forms/FormRegistry.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/TFMenu.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using forms::CongregationScope;
using forms::LookupIgreja;
using State = db::DataSet::State;
using Nav = ui::DbNavigator::Button;

namespace {

// Event table name, used by the form's own table and by the direct inserts and counts that check
// what reached the database.
const QString kEvento = QStringLiteral("TbEvento");

// A form that works on one congregation, as the registers of events, families or visitors do: a selector, a
// restricted table of its own with a navigator, and a search button with a print button.
class EventsForm : public ui::Form {
public:
    // The scope is built only after the selector exists, and the table is opened last, after
    // restrictTable, so its first read already carries the scope's filter;
    // nothingShowsBeforeActivation expects no rows and a CdIgr2 equal to 0 filter until the form
    // is activated.
    explicit EventsForm(forms::TDm& dm) : events(dm.database(), kEvento)
    {
        events.setOrder({QStringLiteral("Titulo")});
        selector = new LookupIgreja(dm, this);
        navigator = new ui::DbNavigator(&events, {Nav::First, Nav::Insert, Nav::Post, Nav::Cancel}, this);
        search = new QPushButton(QStringLiteral("Pesquisar"), this);
        print = new QPushButton(QStringLiteral("Imprimir"), this);
        auto* layout = new QVBoxLayout(this);
        // The casts give the braced list a single element type, QWidget*, so the range-for can
        // walk it.
        for (QWidget* w : {static_cast<QWidget*>(selector), static_cast<QWidget*>(navigator),
                           static_cast<QWidget*>(search), static_cast<QWidget*>(print)})
            layout->addWidget(w);
        scope = new CongregationScope(this, selector);
        scope->restrictTable(events, QStringLiteral("CdIgr2"));
        // Each code the scope applies is appended, so tests can count restrictions: one after a
        // dialog comes and goes, two once another congregation was made current.
        scope->onApply([this](int reg2) { applied.append(reg2); });
        // Activation and each pick leave search enabled and print disabled, as the tests check
        // after setting the buttons the other way.
        scope->requireSearch(search, print);
        events.open();
    }

    // Declared first, so it is constructed in the initializer list before the constructor body
    // hands its address to the navigator and the scope.
    db::Table events;
    LookupIgreja* selector = nullptr;
    ui::DbNavigator* navigator = nullptr;
    QPushButton* search = nullptr;
    QPushButton* print = nullptr;
    CongregationScope* scope = nullptr;
    // Codes passed to the onApply callback, in order.
    QList<int> applied;
};

// Reads Titulo row by row in the table's current order, so results follow the Titulo ordering set
// in the constructor; a table with no rows gives an empty list.
QStringList titles(const db::Table& t)
{
    QStringList out;
    for (int row = 0; row < t.recordCount(); ++row)
        out.append(t.valueAt(row, QStringLiteral("Titulo")).toString());
    return out;
}

} // namespace

class TestSelector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void listsEveryCongregationByName();
    void nothingShowsBeforeActivation();
    void activationShowsTheCurrentCongregation_data();
    void activationShowsTheCurrentCongregation();
    void pickingMovesTheRunAndRestrictsAgain();
    void comingBackRestrictsOnlyForAnotherCongregation();
    void newRowTakesTheCurrentCongregation();
    void pickSavesOrKeepsThePendingRow_data();
    void pickSavesOrKeepsThePendingRow();
    void emptySelectorRefusesANewRow_data();
    void emptySelectorRefusesANewRow();
    void codeIsWrittenWithThreeDigits();
    void f5OpensTheRegisterWhenAsked_data();
    void f5OpensTheRegisterWhenAsked();
    void choiceSurvivesARestart();
    void congregationAddedElsewhereCanBeMadeCurrent();

private:
    // Inserts a TbIgr2 row with the extra fields plus the name under Igreja, records the key
    // returned by insert under that name in m_reg2, and returns it.
    int congregation(const QString& name, const QVariantMap& more = {});
    // Writes an event straight to the database, bypassing any form.
    void event(const QString& title, int reg2);

    // Owns the database; m_dm is reset before it in cleanup because TDm works on that database.
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    ui::ScriptedDialogs m_dialogs;
    os::RecordingShell m_shell;
    // Fixed clock handed to the installation so time-dependent code sees the same moment in every
    // run.
    os::FixedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    // Congregation name to key, filled by congregation().
    QHash<QString, int> m_reg2;
};

void TestSelector::init()
{
    // The installation receives the scripted dialogs, the fixed clock and the recording shell.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock, &m_shell);
    m_db = &m_installation->db();
    // The same test object runs every test function, so keys from the previous test are dropped
    // here.
    m_reg2.clear();
    // Inserted out of name order; one of them no longer active.
    congregation(QStringLiteral("Sião"), {{"Ativo", true}});
    congregation(QStringLiteral("Betel"), {{"Ativo", true}});
    congregation(QStringLiteral("Álamo"), {{"Ativo", false}});
    event(QStringLiteral("Culto Sião"), m_reg2[QStringLiteral("Sião")]);
    event(QStringLiteral("Ceia Betel"), m_reg2[QStringLiteral("Betel")]);
    event(QStringLiteral("Vigília Betel"), m_reg2[QStringLiteral("Betel")]);
    // TDm is created after seeding, so opening TbIgrejas reads all three congregations.
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_dm->TbIgrejas.open();
}

void TestSelector::cleanup()
{
    // The failure message lists the unanswered questions joined by '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Drops the TFIgrejas entry that f5OpensTheRegisterWhenAsked registers, so it cannot reach
    // later tests.
    forms::FormRegistry::remove(QStringLiteral("TFIgrejas"));
    // TDm is released before the installation that owns its database.
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

int TestSelector::congregation(const QString& name, const QVariantMap& more)
{
    QVariantMap values = more;
    values.insert(QStringLiteral("Igreja"), name);
    const int reg2 = int(m_db->insert(QStringLiteral("TbIgr2"), values));
    m_reg2.insert(name, reg2);
    return reg2;
}

void TestSelector::event(const QString& title, int reg2)
{
    m_db->insert(kEvento, {{"Titulo", title}, {"CdIgr2", reg2}});
}

void TestSelector::listsEveryCongregationByName()
{
    LookupIgreja selector(*m_dm);
    QStringList items;
    for (int i = 0; i < selector.count(); ++i)
        items.append(selector.itemText(i));
    QCOMPARE(items, (QStringList{"Álamo", "Betel", "Sião"})); // the inactive one too, Portuguese order
    QCOMPARE(selector.itemData(selector.findText(QStringLiteral("Sião"))).toInt(), m_reg2[QStringLiteral("Sião")]);
    QCOMPARE(selector.maxVisibleItems(), 15);
}

void TestSelector::nothingShowsBeforeActivation()
{
    // The current congregation is set before the form exists; the scope must still show nothing
    // until activation.
    QVERIFY(m_dm->setCurrentCongregation(m_reg2[QStringLiteral("Betel")]));
    EventsForm form(*m_dm);
    QVERIFY(form.applied.isEmpty());
    QCOMPARE(form.events.recordCount(), 0);
    const db::Filter& filter = form.events.filter();
    QCOMPARE(filter.op(), db::Filter::Op::Eq);
    QCOMPARE(filter.field(), QStringLiteral("CdIgr2"));
    QCOMPARE(filter.values(), QVariantList{0});
}

void TestSelector::activationShowsTheCurrentCongregation_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("Betel") << "Betel" << QStringList{"Ceia Betel", "Vigília Betel"};
    QTest::newRow("Sião") << "Sião" << QStringList{"Culto Sião"};
    // An inactive congregation can still be made current; no events were seeded for it, so the
    // list is empty.
    QTest::newRow("inactive Álamo") << "Álamo" << QStringList();
}

void TestSelector::activationShowsTheCurrentCongregation()
{
    QFETCH(QString, current);
    QFETCH(QStringList, shown);
    QVERIFY(m_dm->setCurrentCongregation(m_reg2[current]));
    EventsForm form(*m_dm);
    // Buttons are set opposite to what activation must produce, so the checks below prove
    // activation changed them.
    form.print->setEnabled(true);
    form.search->setEnabled(false);
    QVERIFY(showActive(form));
    QCOMPARE(form.selector->currentText(), current);
    QCOMPARE(form.scope->code(), m_reg2[current]);
    QCOMPARE(titles(form.events), shown);
    QCOMPARE(form.applied.value(0), m_reg2[current]);
    QVERIFY(form.search->isEnabled());
    QVERIFY(!form.print->isEnabled());
}

void TestSelector::pickingMovesTheRunAndRestrictsAgain()
{
    QVERIFY(m_dm->setCurrentCongregation(m_reg2[QStringLiteral("Sião")]));
    {
        EventsForm form(*m_dm);
        QVERIFY(showActive(form));
        QCOMPARE(titles(form.events), QStringList{"Culto Sião"});
        form.print->setEnabled(true); // a search ran
        // Cleared so the comparison after the pick sees only that pick's restriction.
        form.applied.clear();

        chooseText(form.selector, QStringLiteral("Betel"));
        QCOMPARE(titles(form.events), (QStringList{"Ceia Betel", "Vigília Betel"}));
        QCOMPARE(form.applied, QList<int>{m_reg2[QStringLiteral("Betel")]});
        QVERIFY(!form.print->isEnabled());
        QCOMPARE(m_dm->currentCongregation(), m_reg2[QStringLiteral("Betel")]);
        // Picking also moves TbIgrejas to the chosen row, not just the current code.
        QCOMPARE(m_dm->TbIgrejas.asString(QStringLiteral("Igreja")), QStringLiteral("Betel"));
    }
    // A form opened later starts on the congregation picked in the first one.
    EventsForm later(*m_dm);
    QVERIFY(showActive(later));
    QCOMPARE(later.selector->currentText(), QStringLiteral("Betel"));
    QCOMPARE(titles(later.events), (QStringList{"Ceia Betel", "Vigília Betel"}));
}

void TestSelector::comingBackRestrictsOnlyForAnotherCongregation()
{
    QVERIFY(m_dm->setCurrentCongregation(m_reg2[QStringLiteral("Betel")]));
    EventsForm form(*m_dm);
    QVERIFY(showActive(form));
    form.navigator->press(Nav::Insert);
    form.events.setValue(QStringLiteral("Titulo"), QStringLiteral("Santa Ceia"));
    form.print->setEnabled(true); // a search ran

    // A message box or a preview comes and goes: the pending row and the search result stay.
    {
        QWidget other;
        QVERIFY(showActive(other));
    }
    QVERIFY(showActive(form));
    // Reactivating for the same congregation must not restrict again, so applied still holds the
    // single first entry and the pending insert survives.
    QCOMPARE(form.applied.size(), 1);
    QCOMPARE(form.events.state(), State::Insert);
    QVERIFY(form.print->isEnabled());
    // Posting here saves the row, so nothing is pending when the congregation changes elsewhere.
    form.navigator->press(Nav::Post);

    // Another form moved the run to another congregation meanwhile.
    {
        QWidget other;
        QVERIFY(showActive(other));
        // The change happens while another window is active, so the form only learns of it on its
        // next activation.
        QVERIFY(m_dm->setCurrentCongregation(m_reg2[QStringLiteral("Sião")]));
    }
    QVERIFY(showActive(form));
    QCOMPARE(form.selector->currentText(), QStringLiteral("Sião"));
    QCOMPARE(form.applied, (QList<int>{m_reg2[QStringLiteral("Betel")], m_reg2[QStringLiteral("Sião")]}));
    QCOMPARE(titles(form.events), QStringList{"Culto Sião"});
    QVERIFY(!form.print->isEnabled());
}

void TestSelector::newRowTakesTheCurrentCongregation()
{
    QVERIFY(m_dm->setCurrentCongregation(m_reg2[QStringLiteral("Sião")]));
    EventsForm form(*m_dm);
    QVERIFY(showActive(form));
    chooseText(form.selector, QStringLiteral("Betel"));
    form.navigator->press(Nav::Insert);
    QCOMPARE(form.events.state(), State::Insert);
    // A new row is filled with the picked congregation's code as soon as Insert is pressed.
    QCOMPARE(form.events.value(QStringLiteral("CdIgr2")).toInt(), m_reg2[QStringLiteral("Betel")]);
    form.events.setValue(QStringLiteral("Titulo"), QStringLiteral("Batismo"));
    form.navigator->press(Nav::Post);
    // Batismo sorts before the other two by Titulo.
    QCOMPARE(titles(form.events), (QStringList{"Batismo", "Ceia Betel", "Vigília Betel"}));
    QCOMPARE(m_db->count(kEvento, db::Filter::eq(QStringLiteral("Titulo"), QStringLiteral("Batismo")) &&
                                      db::Filter::eq(QStringLiteral("CdIgr2"), m_reg2[QStringLiteral("Betel")])),
             1);
    QVERIFY(m_dialogs.texts().isEmpty());
}

void TestSelector::pickSavesOrKeepsThePendingRow_data()
{
    QTest::addColumn<bool>("editing");  // a row being changed, or a new one
    QTest::addColumn<QString>("title"); // an empty title cannot be saved
    QTest::newRow("new row, saved first") << false << "Santa Ceia";
    QTest::newRow("new row, cannot be saved") << false << "";
    QTest::newRow("changed row, saved first") << true << "Santa Ceia";
    QTest::newRow("changed row, cannot be saved") << true << "";
}

// A row typed for one congregation is never dropped by picking another one.
void TestSelector::pickSavesOrKeepsThePendingRow()
{
    QFETCH(bool, editing);
    QFETCH(QString, title);
    const int betel = m_reg2[QStringLiteral("Betel")];
    QVERIFY(m_dm->setCurrentCongregation(betel));
    EventsForm form(*m_dm);
    // The hook makes posting fail with an error when Titulo is null, which drives the
    // cannot-be-saved cases.
    form.events.onBeforePost([](db::DataSet& ds) {
        if (ds.isNull(QStringLiteral("Titulo")))
            throw db::DbError(QStringLiteral("Informe o título."));
    });
    QVERIFY(showActive(form));
    if (editing) {
        QVERIFY(form.events.locate(QStringLiteral("Titulo"), QStringLiteral("Ceia Betel")));
        form.events.edit();
    } else {
        form.navigator->press(Nav::Insert);
    }
    form.events.setValue(QStringLiteral("Evento"), QStringLiteral("No templo"));
    // An empty title is stored as a null QVariant so the isNull check in the hook fires.
    form.events.setValue(QStringLiteral("Titulo"), title.isEmpty() ? QVariant() : QVariant(title));
    chooseText(form.selector, QStringLiteral("Sião"));
    // When the save fails, the error is shown, the pick is undone, the row stays in its edit or
    // insert state with its typed values, and the current congregation stays Betel.
    if (title.isEmpty()) {
        QCOMPARE(m_dialogs.transcript(),
                 (QList<ui::ScriptedDialogs::Entry>{{QStringLiteral("error"), QStringLiteral("Informe o título.")}}));
        QCOMPARE(form.events.state(), editing ? State::Edit : State::Insert);
        QCOMPARE(form.events.asString(QStringLiteral("Evento")), QStringLiteral("No templo"));
        QCOMPARE(form.selector->currentText(), QStringLiteral("Betel"));
        QCOMPARE(m_dm->currentCongregation(), betel);
        QCOMPARE(form.events.recordCount(), 2); // still Betel's list
        // The edited row was not written over, so the original title is still found once.
        QCOMPARE(m_db->count(kEvento, db::Filter::eq(QStringLiteral("Titulo"), QStringLiteral("Ceia Betel"))), 1);
    } else {
        QVERIFY(m_dialogs.texts().isEmpty());
        QCOMPARE(m_db->count(kEvento, db::Filter::eq(QStringLiteral("Titulo"), title) &&
                                          db::Filter::eq(QStringLiteral("CdIgr2"), betel)),
                 1);
        // Editing changes the existing Ceia Betel row, leaving Betel with 2 events; a new row adds
        // one to the 2 seeded, giving 3.
        QCOMPARE(m_db->count(kEvento, db::Filter::eq(QStringLiteral("CdIgr2"), betel)), editing ? 2 : 3);
        QCOMPARE(m_dm->currentCongregation(), m_reg2[QStringLiteral("Sião")]);
        QCOMPARE(titles(form.events), QStringList{"Culto Sião"});
    }
}

void TestSelector::emptySelectorRefusesANewRow_data()
{
    QTest::addColumn<QString>("formMessage"); // empty keeps the usual one
    QTest::addColumn<QString>("shown");
    QTest::newRow("usual message") << ""
                                   << "Em qual igreja deseja cadastrar?";
    QTest::newRow("form's own message") << "Selecione a igreja da família!"
                                        << "Selecione a igreja da família!";
}

void TestSelector::emptySelectorRefusesANewRow()
{
    QFETCH(QString, formMessage);
    QFETCH(QString, shown);
    QVERIFY(m_dm->setCurrentCongregation(m_reg2[QStringLiteral("Betel")]));
    EventsForm form(*m_dm);
    if (!formMessage.isEmpty())
        form.scope->setNoCongregationMessage(formMessage);
    QVERIFY(showActive(form));
    // Focus starts on a navigator button, so the later check proves the refusal moved focus to the
    // selector.
    form.navigator->button(Nav::First)->setFocus();
    // Index -1 leaves the selector with no congregation chosen.
    form.selector->setCurrentIndex(-1);
    QCOMPARE(form.selector->currentText(), QString());
    const qint64 before = m_db->count(kEvento);

    form.navigator->press(Nav::Insert);
    QCOMPARE(m_dialogs.texts(), QStringList{shown});
    QCOMPARE(form.events.state(), State::Browse);
    // QTRY_COMPARE keeps polling while events are processed, so focus may change after the dialog
    // closes.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.selector));
    // With no row inserted, Post must write nothing; the count stays where it was.
    form.navigator->press(Nav::Post);
    QCOMPARE(m_db->count(kEvento), before);
}

void TestSelector::codeIsWrittenWithThreeDigits()
{
    // Reg2 is given explicitly so the code is the known value 7.
    const int reg2 = congregation(QStringLiteral("Sete"), {{"Reg2", 7}});
    QCOMPARE(reg2, 7);
    // TbIgrejas was opened in init, before this insert, so it is refreshed to list the new
    // congregation.
    m_dm->TbIgrejas.refresh();
    QVERIFY(m_dm->setCurrentCongregation(7));
    EventsForm form(*m_dm);
    QVERIFY(showActive(form));
    // The code is zero-padded to three digits: 7 becomes "007", the same text the condition below
    // uses.
    QCOMPARE(form.selector->codeText(), QStringLiteral("007"));
    QCOMPARE(form.scope->conditionText(QStringLiteral("CdIgr2")), QStringLiteral("CdIgr2 = 007"));
    form.selector->setCurrentIndex(-1);
    QCOMPARE(form.selector->codeText(), QString());
}

void TestSelector::f5OpensTheRegisterWhenAsked_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("form with F5") << true;
    QTest::newRow("form without") << false;
}

void TestSelector::f5OpensTheRegisterWhenAsked()
{
    QFETCH(bool, enabled);
    int opened = 0;
    // The register adds a congregation while it is open; the selector lists it when it comes back.
    forms::FormRegistry::add(QStringLiteral("TFIgrejas"), [this, &opened](const forms::FormRequest&) {
        ++opened;
        congregation(QStringLiteral("Nova Aliança"));
    });
    QVERIFY(m_dm->setCurrentCongregation(m_reg2[QStringLiteral("Sião")]));
    EventsForm form(*m_dm);
    form.selector->setRegisterOnF5(enabled);
    QVERIFY(showActive(form));
    QTest::keyClick(form.selector, Qt::Key_F5);
    QCOMPARE(opened, enabled ? 1 : 0);
    QCOMPARE(form.selector->findText(QStringLiteral("Nova Aliança")) >= 0, enabled);
    // Reloading the list after F5 keeps the congregation that was selected.
    QCOMPARE(form.selector->currentText(), QStringLiteral("Sião"));
}

void TestSelector::choiceSurvivesARestart()
{
    // The fixture's TDm is dropped so that only the TDm instances built below use the database.
    m_dm.reset();
    {
        forms::TDm dm(*m_db);
        shell::TFMenu menu(dm);
        // The login step always succeeds, so the menu reaches its working state without dialogs.
        menu.setLoginStep([] { return true; });
        menu.show();
        QTRY_VERIFY(menu.isWorking());
        {
            EventsForm form(dm);
            QVERIFY(showActive(form));
            chooseText(form.selector, QStringLiteral("Sião"));
            // The main window's congregation panel follows the pick at once.
            QCOMPARE(REQUIRE_CHILD(QLabel, &menu, "igrejaLabel")->text(), QStringLiteral("Sião"));
        }
        menu.close();
    }
    // A second TDm and menu on the same database; the only thing shared with the first run is
    // m_db, so the pick must have been kept there.
    forms::TDm dm(*m_db);
    shell::TFMenu menu(dm);
    menu.setLoginStep([] { return true; });
    menu.show();
    QTRY_VERIFY(menu.isWorking());
    EventsForm form(dm);
    QVERIFY(showActive(form));
    QCOMPARE(form.selector->currentText(), QStringLiteral("Sião"));
    QCOMPARE(titles(form.events), QStringList{"Culto Sião"});
}

// The shared view was read before another program (or a form with its own table) added the congregation.
void TestSelector::congregationAddedElsewhereCanBeMadeCurrent()
{
    // Added after init opened TbIgrejas, yet setCurrentCongregation still accepts it.
    const int nova = congregation(QStringLiteral("Nova Aliança"));
    QVERIFY(m_dm->setCurrentCongregation(nova));
    QCOMPARE(m_dm->currentCongregation(), nova);
    // A code the test never inserted is refused, and the current congregation stays unchanged.
    QVERIFY(!m_dm->setCurrentCongregation(nova + 100));
    QCOMPARE(m_dm->currentCongregation(), nova);
}

// QTEST_MAIN supplies main(), which creates the application object the widgets need and runs every
// slot of TestSelector.
QTEST_MAIN(TestSelector)
#include "tst_selector.moc"
