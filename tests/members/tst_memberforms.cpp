/*
 * Tests the membership forms end to end: main-window entries open the right modal form and
 * caption, the credential-type form lists and edits TbCredencial, F5 on a member's credential
 * drop-down adds a type, and the calendar opens on the clock's date. Each test builds a fresh
 * TestInstallation in init(), seeded with two credential types and wired to the scripted dialogs
 * and a fixed clock. The data module is built on that database. cleanup() fails the test when a
 * scripted question went unanswered, then destroys the data module before the installation that
 * owns its database.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "forms/FormBuilder.h"
#include "forms/TDm.h"
#include "members/MemberForms.h"
#include "members/TFCalendar.h"
#include "members/TFCredencial.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/TFMenu.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using members::TFCalendar;
using members::TFCredencial;
using Nav = ui::DbNavigator::Button;
using State = db::DataSet::State;

// The credential types, the calendar, and the main window's entries for the membership forms.
class TestMemberForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Registration runs once, before the first test, so every form class the menu entries name is
    // known.
    void initTestCase();
    void init();
    void cleanup();

    void entryOpensItsForm_data();
    void entryOpensItsForm();
    void credentialTypesAreKeptInNameOrder();
    void newCredentialTypePutsTheCursorInNome();
    void f5OnTheCredentialDropDownAddsAType();
    void calendarShowsTodayFromSunday();

private:
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    ui::ScriptedDialogs m_dialogs;
    // Starts at 15 March 2024, 10:00; calendarShowsTodayFromSunday checks that date and later
    // moves the clock past midnight.
    os::FixedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
};

void TestMemberForms::initTestCase()
{
    members::registerMemberForms();
}

void TestMemberForms::init()
{
    // The installation gets the scripted dialogs and the fixed clock, which the tests later drive
    // through m_dialogs and m_clock.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // Pastor goes in before Diácono, so the grid showing Diácono first proves it orders by name
    // rather than by insertion.
    m_db->insert("TbCredencial", {{"Nome", "Pastor"}, {"DataValidade", QDate(2025, 12, 31)}});
    m_db->insert("TbCredencial", {{"Nome", "Diácono"}, {"DataValidade", QDate(2024, 12, 31)}});
    // The data module is built only after the seed rows exist.
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestMemberForms::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The data module was built on the installation's database, so it is released first.
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

// Four rows; the Consultas menu action and the toolbar button must both reach TFCalendar with the
// same caption.
void TestMemberForms::entryOpensItsForm_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Consultas > Membros") << "consMembrosAction"
                                         << "TFConsulta"
                                         << "Consulta de Membros";
    QTest::newRow("Cartão de Membro") << "cartaoMembroAction"
                                      << "TFCredencial"
                                      << "Modelos de Credênciais";
    QTest::newRow("Consultas > Calendário") << "consCalendarioAction"
                                            << "TFCalendar"
                                            << "Calendário";
    QTest::newRow("toolbar Calendário") << "calendarioButton"
                                        << "TFCalendar"
                                        << "Calendário";
}

void TestMemberForms::entryOpensItsForm()
{
    QFETCH(QString, entry);
    QFETCH(QString, formClass);
    QFETCH(QString, caption);
    shell::TFMenu menu(*m_dm);
    QAction* action = menu.action(entry);
    QVERIFY(action);
    QVERIFY(action->isEnabled());

    QString seenClass, seenCaption;
    // The watcher is set up before the trigger because the form opens modally; rejecting it ends
    // the modal run so the comparisons below can execute.
    const auto opened = onModal<QDialog>([&](QDialog& form) {
        seenClass = QString::fromLatin1(form.metaObject()->className());
        seenCaption = form.windowTitle();
        form.reject();
    });
    action->trigger();
    // className() carries the namespace, hence the "members::" prefix on the expected class.
    QCOMPARE(seenClass, QStringLiteral("members::") + formClass);
    QCOMPARE(seenCaption, caption);
}

void TestMemberForms::credentialTypesAreKeptInNameOrder()
{
    TFCredencial form(*m_dm);
    QVERIFY(showActive(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Modelos de Credênciais"));
    auto* grid = require<ui::DbGrid>(&form, "listaGrid");
    QStringList titles, names;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        names << grid->model()->index(row, 1).data().toString();
    // Column 1 is Nome, which is why the names above are read from index(row, 1).
    QCOMPARE(titles, (QStringList{"Cod", "Nome", "DataValidade"}));
    QCOMPARE(names, (QStringList{"Diácono", "Pastor"}));
    // Row 0 is Diácono, whose validity shows as day/month/year.
    QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("31/12/2024"));
    QVERIFY(require<ui::DbEdit>(&form, "codEdit")->isReadOnly());
    QCOMPARE(require<ui::DbEdit>(&form, "nomeEdit")->text(), QStringLiteral("Diácono"));
    QCOMPARE(require<ui::DbDateEdit>(&form, "dataValidadeEdit")->text(), QStringLiteral("31/12/2024"));

    auto* navigator = require<ui::DbNavigator>(&form, "navigator");
    for (Nav b : ui::DbNavigator::allButtons())
        QCOMPARE(navigator->button(b)->isVisibleTo(&form), b != Nav::Refresh);

    // Deleting asks first.
    m_dialogs.queueAnswer(true);
    // The queued true answers the confirmation, so two credential rows become one.
    navigator->press(Nav::Delete);
    QCOMPARE(m_dialogs.texts(), QStringList{"Excluir o registro?"});
    QCOMPARE(m_db->count("TbCredencial"), 1);
}

void TestMemberForms::newCredentialTypePutsTheCursorInNome()
{
    TFCredencial form(*m_dm);
    QVERIFY(showActive(form));
    auto* navigator = require<ui::DbNavigator>(&form, "navigator");
    navigator->button(Nav::Insert)->click();
    QCOMPARE(form.credentials().state(), State::Insert);
    auto* nome = require<ui::DbEdit>(&form, "nomeEdit");
    // Inserting puts the focus straight into the Nome edit.
    QCOMPARE(form.focusWidget(), nome);
    typeText(nome, QStringLiteral("Evangelista"));
    QTest::keyClick(nome, Qt::Key_Return); // Enter moves on, to the validity
    QCOMPARE(form.focusWidget(), require<ui::DbDateEdit>(&form, "dataValidadeEdit")->lineEdit());
    // Only digits are typed into the masked date edit; the database check below expects them to be
    // read as 30 June 2026.
    typeText(form.focusWidget(), QStringLiteral("30062026"));
    navigator->button(Nav::Post)->click();
    QCOMPARE(form.credentials().state(), State::Browse);
    QCOMPARE(m_db->count("TbCredencial",
                         db::Filter::eq("Nome", "Evangelista") && db::Filter::eq("DataValidade", QDate(2026, 6, 30))),
             1);
    QCOMPARE(form.credentials().asString(QStringLiteral("Nome")), QStringLiteral("Evangelista"));
    // Posting a new type asks nothing: no dialog text was recorded.
    QVERIFY(m_dialogs.transcript().isEmpty());
}

// The member's "Credencial de +" drop-down: the schema's catalogue names the form F5 opens.
void TestMemberForms::f5OnTheCredentialDropDownAddsAType()
{
    db::Table members(*m_db, QStringLiteral("TbCad"));
    m_db->insert("TbCad", {{"Nome", "Maria"}, {"Membro", 1}});
    members.open();
    QWidget page;
    forms::FormBuilder builder(*m_dm, members, &page);
    auto* combo = builder.field<ui::DbLookupCombo>(QStringLiteral("CdCredencial"), QStringLiteral("Credencial de +"));
    page.show();
    // The combo lists the two seeded types by name.
    QCOMPARE(comboItems(combo), (QStringList{"Diácono", "Pastor"}));

    // The form that F5 opens runs modally; the handler inserts and posts "Auxiliar", then rejects.
    // After it returns the combo must already hold three names in order, so it reloads after the
    // form closes.
    const auto credentials = onModal<TFCredencial>([&](TFCredencial& form) {
        auto* navigator = REQUIRE_CHILD(ui::DbNavigator, &form, "navigator");
        navigator->press(Nav::Insert);
        typeText(REQUIRE_CHILD(ui::DbEdit, &form, "nomeEdit"), QStringLiteral("Auxiliar"));
        navigator->press(Nav::Post);
        form.reject();
    });
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F5);
    QCOMPARE(comboItems(combo), (QStringList{"Auxiliar", "Diácono", "Pastor"}));
}

void TestMemberForms::calendarShowsTodayFromSunday()
{
    TFCalendar form(*m_dm);
    QVERIFY(showActive(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Calendário"));
    QCalendarWidget* calendar = require<QCalendarWidget>(&form, "calendario");
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Sunday);
    QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 15));
    QCOMPARE(calendar->monthShown(), 3);
    // It fills the window.
    QCOMPARE(calendar->geometry(), form.rect());
    // March 2024 starts on a Friday: with weeks from Sunday, the first row of days begins on 25 February.
    auto* view = calendar->findChild<QTableView*>();
    QVERIFY(view);
    // Row 0 of the view holds the day names, so row 1 is the first week. Column 0 is Sunday 25
    // February and column 5 is Friday 1 March.
    QCOMPARE(view->model()->index(1, 0).data().toInt(), 25);
    QCOMPARE(view->model()->index(1, 5).data().toInt(), 1);

    // Browsing elsewhere and coming back after midnight: today again.
    calendar->setSelectedDate(QDate(2023, 7, 4));
    // The clock moves to 16 March, 00:05. Activating another window and then this form again must
    // reselect today, replacing the 2023 date chosen above.
    m_clock.set(QDateTime(QDate(2024, 3, 16), QTime(0, 5)));
    QWidget other;
    QVERIFY(showActive(other));
    QVERIFY(showActive(form));
    QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 16));
}

QTEST_MAIN(TestMemberForms)
#include "tst_memberforms.moc"
