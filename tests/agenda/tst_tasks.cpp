/*
 * Qt Test suite that drives the agenda task forms against a fresh two-congregation database and a
 * fixed clock. init seeds seven tasks around the fixed date Now, on days -5, 0, 3 and 40, each
 * with its own hour. cleanup first checks that every queued dialog answer was used, then tears the
 * fixture down. Helpers open the main agenda form, read the activities it lists, read back the
 * stored dates of one activity, and count pending tasks with the same condition the reminder uses.
 * Tests work widgets by object name, and ScriptedDialogs records each message box and returns the
 * queued yes/no answers.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "TestDatabase.h"
#include "TwoCongregations.h"
#include "agenda/TFPrintTarefas.h"
#include "agenda/TFTarefa.h"
#include "agenda/TFTarefaLanc.h"
#include "agenda/TFTarefasLancAniv.h"
#include "agenda/TaskPosting.h"
#include "datastore/TaskConditions.h"
#include "forms/TDm.h"
#include "platform/db/RawAccess.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QtTest>

#include <memory>

using agenda::TaskPosting;
using agenda::TFTarefa;
using agenda::TFTarefaLanc;
using agenda::TFTarefasLancAniv;
using Entry = ui::ScriptedDialogs::Entry;
using Nav = ui::DbNavigator::Button;
using State = db::DataSet::State;

namespace {

// Every expected date and status string below is written against this moment, so "today" is
// 10/06/2025 unless a test moves m_clock.
const QDateTime Now(QDate(2025, 6, 10), QTime(14, 5, 0));
// Table that holds the agenda tasks, used for direct inserts, counts and read-backs.
const QString Tarefa = QStringLiteral("TbTarefa");

// Builds the transcript entry a form leaves when it shows a warning; it is compared with the whole
// transcript, so both the kind and the text must match.
Entry warning(const QString& text)
{
    return {QStringLiteral("warning"), text};
}

// Parses the dd/MM/yyyy strings of the data tables; text that does not fit the format gives an
// invalid QDate.
QDate day(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// QTest runs the test slots with init before and cleanup after each one, and feeds each _data
// slot's rows to the slot of the same name.
class TestTasks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void viewsAndStatusLines_data();
    void viewsAndStatusLines();
    void openingViewCountsWhatTheReminderCounts();
    void completionDateDecidesDoneOnEverySave();
    void navigatorNamesWhatItDoesAndTheCounterFollows();

    void repeatedPostingDates_data();
    void repeatedPostingDates();
    void repeatedPostingRefusals_data();
    void repeatedPostingRefusals();
    void afterPostingANewPeriodIsNeeded();
    void failedPostingLeavesNothing();

    void birthdayTaskDates_data();
    void birthdayTaskDates();
    void birthdayPostingNamesEachMembersCongregation();
    void birthdayPostingNotConfirmedPostsNothing();

    void reportListsTheAgendaAsShown();

private:
    void addTask(const QString& atividade, int days, bool done, int hour);
    [[nodiscard]] bool openAgenda();
    QStringList listed() const;
    QStringList postedDates(const QString& atividade) const;
    qint64 reminderCount() const;

    // Owns the database and data module; m_db and m_dm point into it and are nulled before it is
    // reset.
    std::unique_ptr<TwoCongregations> m_church;
    db::Database* m_db = nullptr;
    forms::TDm* m_dm = nullptr;
    // Main agenda form under test; openAgenda replaces it, destroying any earlier one.
    std::unique_ptr<TFTarefa> m_agenda;
    ui::ScriptedDialogs m_dialogs;
    // Lives as long as the test object, not just one test, so a test that moves it must set it
    // back to Now.
    os::FixedClock m_clock{Now};
    // Congregation ids written to CodIgr when members are inserted.
    int m_sede = 0, m_norte = 0;
};

void TestTasks::init()
{
    // Hands the scripted dialogs and the fixed clock to the fixture, so each test starts from a
    // new database.
    m_church = std::make_unique<TwoCongregations>(m_dialogs, &m_clock);
    m_db = &m_church->db();
    m_sede = m_church->sede();
    m_norte = m_church->norte();
    m_dm = &m_church->dm();
    // Two old tasks, two today, two in three days and one far ahead; the hours keep each day's order.
    addTask(QStringLiteral("Antiga feita"), -5, true, 8);
    addTask(QStringLiteral("Antiga pendente"), -5, false, 9);
    addTask(QStringLiteral("Hoje pendente"), 0, false, 10);
    addTask(QStringLiteral("Hoje feita"), 0, true, 11);
    addTask(QStringLiteral("Futura pendente"), 3, false, 12);
    addTask(QStringLiteral("Futura feita"), 3, true, 13);
    addTask(QStringLiteral("Longe"), 40, false, 14);
}

void TestTasks::cleanup()
{
    // A queued answer that is still unused means the expected question never came; the failure
    // message lists the leftovers joined by '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The agenda was built on *m_dm, so it is destroyed before the fixture that owns the data
    // module.
    m_agenda.reset();
    m_dm = nullptr;
    m_db = nullptr;
    m_church.reset();
    // Empties the transcript and the answer queue so the next test starts clean.
    m_dialogs.clear();
}

void TestTasks::addTask(const QString& atividade, int days, bool done, int hour)
{
    // The offset counts from Now's date, not from m_clock; for example, -5 gives 05/06/2025.
    const QDate date = Now.date().addDays(days);
    // Done tasks get DataOk equal to their date and pending ones get null, which matches the rule
    // that the completion date decides Realizado.
    m_db->insert(Tarefa, {{"Data", date},
                          {"Hora", QTime(hour, 0)},
                          {"Atividade", atividade},
                          {"Realizado", done},
                          {"DataOk", done ? QVariant(date) : QVariant()}});
}

bool TestTasks::openAgenda()
{
    m_agenda = std::make_unique<TFTarefa>(*m_dm);
    // Returns whether the form could be shown and activated; the result is nodiscard so callers
    // wrap it in QVERIFY.
    return showActive(*m_agenda);
}

QStringList TestTasks::listed() const
{
    QStringList names;
    // Reads the form's own table in its row order, so comparisons check order as well as content.
    const db::Table& t = m_agenda->tasks();
    for (int row = 0; row < t.recordCount(); ++row)
        names << t.valueAt(row, QStringLiteral("Atividade")).toString();
    return names;
}

QStringList TestTasks::postedDates(const QString& atividade) const
{
    // A separate table on the database, not the form's, shows what was stored whatever view the
    // form has.
    db::Table t(*m_db, Tarefa);
    // The Is_Data index gives date order, which the expected lists rely on.
    t.setIndexName(QStringLiteral("Is_Data"));
    t.setFilter(db::Filter::eq(QStringLiteral("Atividade"), atividade));
    t.open();
    QStringList dates;
    for (int row = 0; row < t.recordCount(); ++row)
        dates << t.displayTextAt(row, QStringLiteral("Data"));
    return dates;
}

qint64 TestTasks::reminderCount() const
{
    // Always measured at Now's date; with the seed this gives 2, for Antiga pendente and Hoje
    // pendente.
    return m_db->count(Tarefa, datastore::pendingTasksUntil(Now.date()));
}

// Each row opens the agenda, optionally checks a radio, performs an action, and then expects the
// listed activities in order and the status line.
void TestTasks::viewsAndStatusLines_data()
{
    QTest::addColumn<QString>("action"); // "", "day", or the button pressed
    QTest::addColumn<QString>("choice"); // radio checked first
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("status");

    const QStringList all{"Antiga feita",    "Antiga pendente", "Hoje pendente", "Hoje feita",
                          "Futura pendente", "Futura feita",    "Longe"};
    // No action: the opening view lists the tasks pending up to today.
    QTest::newRow("opening") << ""
                             << "" << QStringList{"Antiga pendente", "Hoje pendente"}
                             << "Tarefas não realizadas até hoje! (10/06/2025)";
    // Clicking a calendar day lists that day's tasks whatever radio is checked.
    QTest::newRow("calendar day ignores the choice")
        << "day"
        << "concluidasRadio" << QStringList{"Hoje pendente", "Hoje feita"} << "Visualizando tarefas do dia 10/06/2025";
    QTest::newRow("all") << "visualizarTodasButton"
                         << "pendentesRadio" << all << "Visualizando todas tarefas registradas!";
    QTest::newRow("before, done") << "anterioresButton"
                                  << "concluidasRadio" << QStringList{"Antiga feita", "Hoje feita"}
                                  << "Tarefas realizadas até hoje!";
    QTest::newRow("before, pending") << "anterioresButton"
                                     << "pendentesRadio" << QStringList{"Antiga pendente", "Hoje pendente"}
                                     << "Tarefas não realizadas até hoje!";
    // all.mid(0, 4) is the four tasks dated up to today, on days -5 and 0.
    QTest::newRow("before, all") << "anterioresButton"
                                 << "todasRadio" << all.mid(0, 4) << "Todas tarefas cadastradas até hoje!";
    QTest::newRow("after, done") << "posterioresButton"
                                 << "concluidasRadio" << QStringList{"Hoje feita", "Futura feita"}
                                 << "Tarefas futuras já realizadas!";
    // Both "after" views start at today, so today's tasks are included.
    QTest::newRow("after, pending includes today")
        << "posterioresButton"
        << "pendentesRadio" << QStringList{"Hoje pendente", "Futura pendente", "Longe"}
        << "Tarefas futuras não realizadas!";
    // all.mid(2) is every task from today on: Hoje pendente through Longe.
    QTest::newRow("after, all") << "posterioresButton"
                                << "todasRadio" << all.mid(2) << "Todas tarefas futuras cadastradas até hoje!";
    // The period 09/06 to 13/06 covers day 0 and day 3, since 13/06 is Now plus three days.
    QTest::newRow("period, done") << "okButton"
                                  << "concluidasRadio" << QStringList{"Hoje feita", "Futura feita"}
                                  << "Tarefas realizadas entre 09/06/2025 e 13/06/2025";
    QTest::newRow("period, pending") << "okButton"
                                     << "pendentesRadio" << QStringList{"Hoje pendente", "Futura pendente"}
                                     << "Tarefas a serem realizadas entre 09/06/2025 e 13/06/2025";
    // all.mid(2, 4) is the two tasks of today and the two of day 3.
    QTest::newRow("period, all") << "okButton"
                                 << "todasRadio" << all.mid(2, 4) << "Todas tarefas entre 09/06/2025 e 13/06/2025";
}

void TestTasks::viewsAndStatusLines()
{
    QFETCH(QString, action);
    QFETCH(QString, choice);
    QFETCH(QStringList, names);
    QFETCH(QString, status);
    QVERIFY(openAgenda());
    auto* period = REQUIRE_CHILD(QGroupBox, m_agenda.get(), "periodoGroup");
    // The period box is hidden until the period button is pressed.
    QVERIFY(!period->isVisible());
    if (!choice.isEmpty()) {
        REQUIRE_CHILD(QRadioButton, m_agenda.get(), choice)->click();
        // Checking a radio alone keeps the two rows of the opening view; only an action applies
        // it.
        QCOMPARE(listed().size(), 2); // a choice alone changes nothing
    }
    if (action == QStringLiteral("day")) {
        // Emits the calendar's clicked signal directly with today's date instead of clicking a
        // cell.
        Q_EMIT REQUIRE_CHILD(QCalendarWidget, m_agenda.get(), "calendario")->clicked(Now.date());
    } else if (action == QStringLiteral("okButton")) {
        REQUIRE_CHILD(QToolButton, m_agenda.get(), "periodoButton")->click();
        QVERIFY(period->isVisible());
        // Dates are typed as bare digits; the status line later shows them as 09/06/2025 and
        // 13/06/2025.
        typeText(REQUIRE_CHILD(ui::DbDateEdit, m_agenda.get(), "dataInicialEdit")->lineEdit(), "09062025");
        typeText(REQUIRE_CHILD(ui::DbDateEdit, m_agenda.get(), "dataFinalEdit")->lineEdit(), "13062025");
        REQUIRE_CHILD(QPushButton, m_agenda.get(), "okButton")->click();
        // Pressing OK applies the period and hides the box again.
        QVERIFY(!period->isVisible());
    } else if (!action.isEmpty()) {
        REQUIRE_CHILD(QToolButton, m_agenda.get(), action)->click();
    }
    QCOMPARE(listed(), names);
    QCOMPARE(m_agenda->status(), status);
    // The counter must equal the number of listed rows for every view.
    QCOMPARE(m_agenda->counter(), names.size());
    // The counter box text is six characters long for every count here, from 2 up to 7.
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_agenda.get(), "contadorEdit")->text().size(), 6);
    // Viewing all also checks the "all" radio.
    if (action == QStringLiteral("visualizarTodasButton"))
        QVERIFY(REQUIRE_CHILD(QRadioButton, m_agenda.get(), "todasRadio")->isChecked());
    // No view shows any dialog.
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestTasks::openingViewCountsWhatTheReminderCounts()
{
    // Before the first task, on the day, three days on and after the last one.
    const QList<std::pair<int, int>> days{{-6, 0}, {0, 2}, {3, 3}, {40, 4}};
    // At 04/06 nothing is pending; at 10/06 two tasks are; at 13/06 Futura pendente is added for
    // 3; at 19/07 Longe is added for 4. The form's counter must match the counting condition at
    // each moved date.
    for (const auto& [offset, pending] : days) {
        m_clock.set(Now.addDays(offset));
        QVERIFY(openAgenda());
        QCOMPARE(m_agenda->counter(), pending);
        QCOMPARE(m_db->count(Tarefa, datastore::pendingTasksUntil(Now.date().addDays(offset))), pending);
        m_agenda.reset();
    }
    // Sets the shared clock back so later tests see Now.
    m_clock.set(Now);
}

void TestTasks::completionDateDecidesDoneOnEverySave()
{
    QVERIFY(openAgenda());
    // View all so every row can be located.
    REQUIRE_CHILD(QToolButton, m_agenda.get(), "visualizarTodasButton")->click();
    db::Table& tasks = m_agenda->tasks();
    QVERIFY(tasks.locate(QStringLiteral("Atividade"), QStringLiteral("Hoje pendente")));
    const int row = tasks.recNo();
    auto* grid = REQUIRE_CHILD(ui::DbGrid, m_agenda.get(), "tarefasGrid");
    // Reads the foreground colour of grid column 2 at row r; done rows are drawn blue.
    const auto colour = [grid](int r) { return grid->model()->index(r, 2).data(Qt::ForegroundRole).value<QColor>(); };
    QVERIFY(colour(row) != QColor(Qt::blue));
    QCOMPARE(reminderCount(), 2);

    m_agenda->navigator()->press(Nav::Edit);
    // Entering a completion date and posting marks the task done.
    typeText(REQUIRE_CHILD(ui::DbDateEdit, m_agenda.get(), "dataOkEdit")->lineEdit(), "10062025");
    m_agenda->navigator()->press(Nav::Post);
    QCOMPARE(tasks.state(), State::Browse);
    // The row is looked up again after the post and its position re-read rather than reusing row.
    QVERIFY(tasks.locate(QStringLiteral("Atividade"), QStringLiteral("Hoje pendente")));
    QVERIFY(tasks.asBool(QStringLiteral("Realizado")));
    QCOMPARE(colour(tasks.recNo()), QColor(Qt::blue));
    // Only Antiga pendente is still pending up to today.
    QCOMPARE(reminderCount(), 1);

    // Clearing the completion date makes it pending again.
    m_agenda->navigator()->press(Nav::Edit);
    // Sets the field directly instead of typing, to clear it to null.
    tasks.setValue(QStringLiteral("DataOk"), QVariant());
    m_agenda->navigator()->press(Nav::Post);
    QVERIFY(!tasks.asBool(QStringLiteral("Realizado")));
    QCOMPARE(reminderCount(), 2);

    // A row stored done without a date is put right by any save.
    QVERIFY(tasks.locate(QStringLiteral("Atividade"), QStringLiteral("Longe")));
    m_agenda->navigator()->press(Nav::Edit);
    tasks.setValue(QStringLiteral("Realizado"), true);
    // The phone change is an ordinary edit; Realizado set without a DataOk is stored false after
    // the post, so the filtered count is 1.
    tasks.setValue(QStringLiteral("Fone"), QStringLiteral("3333-1111"));
    m_agenda->navigator()->press(Nav::Post);
    QCOMPARE(m_db->count(Tarefa, db::Filter::eq(QStringLiteral("Atividade"), QStringLiteral("Longe")) &&
                                     db::Filter::eq(QStringLiteral("Realizado"), false)),
             1);
}

void TestTasks::navigatorNamesWhatItDoesAndTheCounterFollows()
{
    QVERIFY(openAgenda());
    auto* calendar = REQUIRE_CHILD(QCalendarWidget, m_agenda.get(), "calendario");
    auto* grid = REQUIRE_CHILD(ui::DbGrid, m_agenda.get(), "tarefasGrid");
    auto* data = REQUIRE_CHILD(ui::DbDateEdit, m_agenda.get(), "dataEdit");
    QCOMPARE(m_agenda->counter(), 2);

    // Insert disables the calendar and grid, puts focus on the date field and starts Realizado at
    // false.
    m_agenda->navigator()->press(Nav::Insert);
    QCOMPARE(m_agenda->status(), QStringLiteral("Inerindo nova tarefa!"));
    QCOMPARE(QApplication::focusWidget(), data->lineEdit());
    QVERIFY(!calendar->isEnabled());
    QVERIFY(!grid->isEnabled());
    QCOMPARE(m_agenda->tasks().value(QStringLiteral("Realizado")), QVariant(false));
    // Cancel reports the cancellation and enables the calendar and grid again.
    m_agenda->navigator()->press(Nav::Cancel);
    QCOMPARE(m_agenda->status(), QStringLiteral("Alteração cancelada!"));
    QVERIFY(calendar->isEnabled() && grid->isEnabled());

    m_agenda->navigator()->press(Nav::Insert);
    // 01/06/2025 is before today and the task is pending, so it joins the opening view and the
    // reminder: both become 3.
    typeText(data->lineEdit(), "01062025");
    typeText(REQUIRE_CHILD(QLineEdit, m_agenda.get(), "atividadeEdit"), "Ligar ao pastor");
    m_agenda->navigator()->press(Nav::Post);
    QCOMPARE(m_agenda->status(), QStringLiteral("Alterações salvas!"));
    QCOMPARE(m_agenda->counter(), 3);
    QCOMPARE(reminderCount(), 3);

    m_agenda->navigator()->press(Nav::Edit);
    QCOMPARE(m_agenda->status(), QStringLiteral("Alterando dados da tarefa!"));
    m_agenda->navigator()->press(Nav::Cancel);

    // The queued yes answers the delete confirmation; cleanup fails if that question is never
    // asked.
    m_dialogs.queueAnswer(true);
    m_agenda->navigator()->press(Nav::Delete);
    // Deleting the new row brings the counter and the table back to the two seeded pending rows.
    QCOMPARE(m_agenda->counter(), 2);
    QCOMPARE(m_agenda->tasks().recordCount(), 2);
}

// Each row gives the period radio, the start date as bare digits, the quantity, the skip step and
// the dates expected in storage.
void TestTasks::repeatedPostingDates_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("quant");
    QTest::addColumn<int>("pular");
    QTest::addColumn<QStringList>("dates");

    // Monthly steps clamp to the month's end, and the clamped day carries on: 31/01 becomes 28/02
    // and then 28/03, not 31/03.
    QTest::newRow("monthly from 31 January")
        << "mesRadio"
        << "31012025" << 3 << 1 << QStringList{"31/01/2025", "28/02/2025", "28/03/2025"};
    // In a leap year the clamp gives 29/02, and that day carries on to 29/03.
    QTest::newRow("monthly from 31 January, leap year")
        << "mesRadio"
        << "31012024" << 3 << 1 << QStringList{"31/01/2024", "29/02/2024", "29/03/2024"};
    // A skip of 2 posts every second year: 2025, 2027, 2029.
    QTest::newRow("yearly, skip 2") << "anoRadio"
                                    << "15032025" << 3 << 2 << QStringList{"15/03/2025", "15/03/2027", "15/03/2029"};
    // Yearly from 29/02 clamps to 28/02 in the common year that follows.
    QTest::newRow("yearly from 29 February") << "anoRadio"
                                             << "29022024" << 2 << 1 << QStringList{"29/02/2024", "28/02/2025"};
    // A skip of 0 and a quantity of -2 still post two consecutive days, crossing into the new
    // year.
    QTest::newRow("daily across the year, skip 0 and quantity -2")
        << "diaRadio"
        << "30122025" << -2 << 0 << QStringList{"30/12/2025", "31/12/2025"};
    // Quantity 0 posts only the start date, so the skip has no effect.
    QTest::newRow("quantity 0 posts one") << "diaRadio"
                                          << "05052025" << 0 << 3 << QStringList{"05/05/2025"};
}

void TestTasks::repeatedPostingDates()
{
    QFETCH(QString, period);
    QFETCH(QString, start);
    QFETCH(int, quant);
    QFETCH(int, pular);
    QFETCH(QStringList, dates);
    QVERIFY(openAgenda());
    // The posting form works on the agenda's own table and navigator.
    TFTarefaLanc form(m_agenda->tasks(), m_agenda->navigator(), m_agenda.get());
    QVERIFY(showActive(form));
    typeText(REQUIRE_CHILD(QLineEdit, &form, "atividadeEdit"), "Reunião de oração");
    REQUIRE_CHILD(QPlainTextEdit, &form, "obsMemo")->setPlainText(QStringLiteral("Sala 2"));
    typeText(REQUIRE_CHILD(ui::DbDateEdit, &form, "dataInicioEdit")->lineEdit(), start);
    REQUIRE_CHILD(QSpinBox, &form, "quantSpin")->setValue(quant);
    REQUIRE_CHILD(QSpinBox, &form, "pularSpin")->setValue(pular);
    // "1930" is read as 19:30, which the filter below checks.
    typeText(REQUIRE_CHILD(QLineEdit, &form, "horasEdit"), "1930");
    typeText(REQUIRE_CHILD(QLineEdit, &form, "foneEdit"), "43 3333-0000");
    REQUIRE_CHILD(QRadioButton, &form, period)->click();
    REQUIRE_CHILD(QPushButton, &form, "lancamentosButton")->click();
    // On failure, prints the texts of any dialogs that appeared.
    QVERIFY2(m_dialogs.transcript().isEmpty(), qPrintable(m_dialogs.texts().join(u'|')));

    QCOMPARE(postedDates(QStringLiteral("Reunião de oração")), dates);
    // Every posted row must carry the typed hour, note and phone and be pending; the count must
    // equal the dates, so no extra rows were stored.
    const qint64 fitting =
        m_db->count(Tarefa, db::Filter::eq(QStringLiteral("Atividade"), QStringLiteral("Reunião de oração")) &&
                                db::Filter::eq(QStringLiteral("Hora"), QTime(19, 30)) &&
                                db::Filter::eq(QStringLiteral("Obs"), QStringLiteral("Sala 2")) &&
                                db::Filter::eq(QStringLiteral("Fone"), QStringLiteral("43 3333-0000")) &&
                                db::Filter::eq(QStringLiteral("Realizado"), false));
    QCOMPARE(fitting, dates.size());
}

// Each row leaves one field wrong and gives the warning expected and the widget that should get
// focus.
void TestTasks::repeatedPostingRefusals_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("hora");
    QTest::addColumn<QString>("atividade");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    // With no period radio checked, focus goes to the daily radio.
    QTest::newRow("no period") << ""
                               << "01072025"
                               << "0800"
                               << "Visita"
                               << "Qual a forma de lançamento??"
                               << "diaRadio";
    QTest::newRow("no start date") << "diaRadio"
                                   << ""
                                   << "0800"
                                   << "Visita"
                                   << "Qual a data inicial??"
                                   << "dataInicioEdit";
    // An empty time and 25:70 both give the same warning.
    QTest::newRow("untouched time") << "diaRadio"
                                    << "01072025"
                                    << ""
                                    << "Visita"
                                    << "Hora inválida"
                                    << "horasEdit";
    QTest::newRow("impossible time") << "diaRadio"
                                     << "01072025"
                                     << "2570"
                                     << "Visita"
                                     << "Hora inválida"
                                     << "horasEdit";
    // An activity of spaces only counts as blank.
    QTest::newRow("blank activity") << "diaRadio"
                                    << "01072025"
                                    << "0800"
                                    << "   "
                                    << "Qual a atividade??"
                                    << "atividadeEdit";
}

void TestTasks::repeatedPostingRefusals()
{
    QFETCH(QString, period);
    QFETCH(QString, start);
    QFETCH(QString, hora);
    QFETCH(QString, atividade);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    QVERIFY(openAgenda());
    TFTarefaLanc form(m_agenda->tasks(), m_agenda->navigator(), m_agenda.get());
    QVERIFY(showActive(form));
    typeText(REQUIRE_CHILD(QLineEdit, &form, "atividadeEdit"), atividade);
    typeText(REQUIRE_CHILD(ui::DbDateEdit, &form, "dataInicioEdit")->lineEdit(), start);
    auto* horas = REQUIRE_CHILD(QLineEdit, &form, "horasEdit");
    typeText(horas, hora);
    if (!period.isEmpty())
        REQUIRE_CHILD(QRadioButton, &form, period)->click();
    // Clears any dialogs from setup so the transcript holds only what post() showed.
    m_dialogs.clear();
    // post() returns false when it refuses.
    QVERIFY(!form.post());
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{warning(message)});
    QWidget* expected = REQUIRE_CHILD(QWidget, &form, focused);
    QWidget* focus = form.focusWidget();
    // Focus may land inside the expected widget, for example the line edit of the date field.
    QVERIFY(focus == expected || expected->isAncestorOf(focus));
    // Still only the seven seeded rows.
    QCOMPARE(m_db->count(Tarefa), 7);
}

void TestTasks::afterPostingANewPeriodIsNeeded()
{
    QVERIFY(openAgenda());
    REQUIRE_CHILD(QToolButton, m_agenda.get(), "visualizarTodasButton")->click();
    QCOMPARE(m_agenda->counter(), 7);
    // Registers a callback that runs when a TFTarefaLanc is shown modally; the click below opens
    // it, and steps.seen() confirms it ran.
    const auto steps = onModal<TFTarefaLanc>([this](TFTarefaLanc& form) {
        auto* post = REQUIRE_CHILD(QPushButton, &form, "lancamentosButton");
        // The post button stays disabled until the required fields are filled.
        QVERIFY(!post->isEnabled());
        auto* quant = REQUIRE_CHILD(QSpinBox, &form, "quantSpin");
        // Sets a negative quantity, then emits editingFinished to act as leaving the box.
        quant->setValue(-3);
        Q_EMIT quant->editingFinished();
        QCOMPARE(quant->value(), 3); // leaving the box puts it right
        typeText(REQUIRE_CHILD(QLineEdit, &form, "atividadeEdit"), "Culto");
        auto* inicio = REQUIRE_CHILD(ui::DbDateEdit, &form, "dataInicioEdit");
        typeText(inicio->lineEdit(), "07062025");
        typeText(REQUIRE_CHILD(QLineEdit, &form, "horasEdit"), "1900");
        REQUIRE_CHILD(QRadioButton, &form, "diaRadio")->click();
        QVERIFY(post->isEnabled());
        // After a successful post, the start date is kept, the period goes back to None, the
        // button is disabled, the progress bar is hidden and the navigator is enabled again.
        post->click();
        QCOMPARE(inicio->text(), QStringLiteral("07/06/2025"));
        QVERIFY(!post->isEnabled());
        QCOMPARE(form.period(), agenda::PostingPeriod::None);
        QVERIFY(!REQUIRE_CHILD(QProgressBar, &form, "progressBar")->isVisible());
        QVERIFY(m_agenda->navigator()->isEnabled());
        // Posting again is refused until a new period is chosen.
        QVERIFY(!form.post());
        QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("Qual a forma de lançamento??")});
        // Closes the modal form so the click that opened it returns.
        form.reject();
    });
    REQUIRE_CHILD(QToolButton, m_agenda.get(), "lancamentosButton")->click();
    QVERIFY(steps.seen());
    // Three consecutive days from 07/06, with the quantity put right to 3.
    QCOMPARE(postedDates(QStringLiteral("Culto")), (QStringList{"07/06/2025", "08/06/2025", "09/06/2025"}));
    // The view-all list grows from 7 to 10.
    QCOMPARE(m_agenda->counter(), 10);
}

void TestTasks::failedPostingLeavesNothing()
{
    // The trigger uses SQLite syntax, so the test only runs against the local engine.
    if (testdb::onServer())
        QSKIP("the failure is planted with an SQLite trigger");
    // The third task of the posting is refused by the engine, as a full disk would.
    db::RawAccess::execute(*m_db, QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON TbTarefa WHEN "
                                                 "(SELECT COUNT(*) FROM TbTarefa WHERE Atividade = 'Mutirão') >= 2 "
                                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    // The trigger rejects an insert once two Mutirão rows exist, so the third of the five inserts
    // fails.
    QVERIFY(openAgenda());
    REQUIRE_CHILD(QToolButton, m_agenda.get(), "visualizarTodasButton")->click();
    TFTarefaLanc form(m_agenda->tasks(), m_agenda->navigator(), m_agenda.get());
    QVERIFY(showActive(form));
    typeText(REQUIRE_CHILD(QLineEdit, &form, "atividadeEdit"), "Mutirão");
    typeText(REQUIRE_CHILD(ui::DbDateEdit, &form, "dataInicioEdit")->lineEdit(), "01072025");
    typeText(REQUIRE_CHILD(QLineEdit, &form, "horasEdit"), "0800");
    REQUIRE_CHILD(QSpinBox, &form, "quantSpin")->setValue(5);
    REQUIRE_CHILD(QRadioButton, &form, "diaRadio")->click();
    // After the failure nothing is kept: one error dialog, no rows stored, the form's table back
    // to 7 rows in Browse, no open transaction and the navigator enabled.
    QVERIFY(!form.post());
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("error"));
    QCOMPARE(m_db->count(Tarefa), 7);
    QCOMPARE(m_agenda->tasks().recordCount(), 7);
    QCOMPARE(m_agenda->tasks().state(), State::Browse);
    QVERIFY(!m_db->inTransaction());
    QVERIFY(m_agenda->navigator()->isEnabled());
}

// The task date is the next birthday after today, and a birthday that falls today moves to next
// year.
void TestTasks::birthdayTaskDates_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("task");
    QTest::newRow("today: next year") << "10/06/2025"
                                      << "10/06/1980"
                                      << "10/06/2026";
    QTest::newRow("yesterday: next year") << "10/06/2025"
                                          << "09/06/1970"
                                          << "09/06/2026";
    QTest::newRow("tomorrow: this year") << "10/06/2025"
                                         << "11/06/1990"
                                         << "11/06/2025";
    QTest::newRow("new year's eve on new year's eve") << "31/12/2025"
                                                      << "31/12/2001"
                                                      << "31/12/2026";
    // A 29 February birthday falls on 28 February in a common year.
    QTest::newRow("29 February, common year next") << "10/06/2025"
                                                   << "29/02/2000"
                                                   << "28/02/2026";
    // On 10/01/2027 the birthday is still to come that year, so it falls on 28/02/2027.
    QTest::newRow("29 February, still to come in a common year") << "10/01/2027"
                                                                 << "29/02/2000"
                                                                 << "28/02/2027";
    // In a leap year the task keeps 29 February.
    QTest::newRow("29 February, leap year") << "10/01/2028"
                                            << "29/02/2000"
                                            << "29/02/2028";
}

void TestTasks::birthdayTaskDates()
{
    QFETCH(QString, today);
    QFETCH(QString, birth);
    QFETCH(QString, task);
    // Calls the static date rule directly, with no form.
    QCOMPARE(TaskPosting::birthdayTaskDate(day(birth), day(today)), day(task));
}

void TestTasks::birthdayPostingNamesEachMembersCongregation()
{
    // Inserts a member whose phone and mobile carry the name, so the copied values can be traced.
    const auto member = [this](const QString& nome, int kind, int congregation, const QDate& birth) {
        m_db->insert(QStringLiteral("TbCad"), {{"Nome", nome},
                                               {"Membro", kind},
                                               {"CodIgr", congregation},
                                               {"DataNascimento", birth},
                                               {"Fone", QStringLiteral("F-") + nome},
                                               {"Celular", QStringLiteral("C-") + nome}});
    };
    // Bruno's birthday is today, so his task goes to 2026; Ana's is tomorrow; Carla has no birth
    // date; Davi is of kind 2.
    member(QStringLiteral("Bruno"), 1, m_norte, QDate(1985, 6, 10));
    member(QStringLiteral("Ana"), 1, m_sede, QDate(1990, 6, 11));
    member(QStringLiteral("Carla"), 1, m_sede, QDate());
    member(QStringLiteral("Davi"), 2, m_sede, QDate(1970, 1, 1));
    QVERIFY(openAgenda());
    TFTarefasLancAniv form(*m_dm, m_agenda->tasks(), m_agenda->navigator(), m_agenda.get());
    QVERIFY(showActive(form));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &form, "atividadeEdit")->text(), QStringLiteral("Ligar para aniversariante"));
    // Only Ana and Bruno are listed for kind 1; Carla, with no date, and Davi, of kind 2, are left
    // out. Ana is the first row.
    QCOMPARE(form.members().recordCount(), 2);
    QCOMPARE(form.members().valueAt(0, QStringLiteral("Nome")).toString(), QStringLiteral("Ana"));
    auto* grid = REQUIRE_CHILD(ui::DbGrid, &form, "membrosGrid");
    // The birth column shows only day and month, e.g. 11/06 for Ana.
    QCOMPARE(qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(2))
                 ->displayText(grid->model()->index(0, 2).data(), QLocale()),
             QStringLiteral("11/06"));
    REQUIRE_CHILD(QPlainTextEdit, &form, "obsMemo")->setPlainText(QStringLiteral("Levar cartão"));
    typeText(REQUIRE_CHILD(QLineEdit, &form, "horasEdit"), "0930");
    // The queued yes answers the confirmation that lancarButton asks for.
    m_dialogs.queueAnswer(true);
    REQUIRE_CHILD(QToolButton, &form, "lancarButton")->click();
    QCOMPARE(m_dialogs.texts(),
             QStringList{QStringLiteral("Tem Certeza Que Deseja Lançar Data dos Aniversariantes na Agenda?")});

    // Reads back in date order: Ana on 11/06/2025 first, then Bruno on 10/06/2026.
    db::Table posted(*m_db, Tarefa);
    posted.setIndexName(QStringLiteral("Is_Data"));
    posted.setFilter(db::Filter::eq(QStringLiteral("Atividade"), QStringLiteral("Ligar para aniversariante")));
    posted.open();
    QCOMPARE(posted.recordCount(), 2);
    QCOMPARE(posted.asDate(QStringLiteral("Data")), QDate(2025, 6, 11));
    // Obs holds the member's name, a dash, the congregation name, a newline and the typed note.
    QCOMPARE(posted.asString(QStringLiteral("Obs")), QStringLiteral("Ana - Sede Central\nLevar cartão"));
    QCOMPARE(posted.asString(QStringLiteral("Fone")), QStringLiteral("F-Ana"));
    QCOMPARE(posted.asString(QStringLiteral("Celular")), QStringLiteral("C-Ana"));
    QCOMPARE(posted.asTime(QStringLiteral("Hora")), QTime(9, 30));
    QVERIFY(!posted.asBool(QStringLiteral("Realizado")));
    posted.next();
    QCOMPARE(posted.asDate(QStringLiteral("Data")), QDate(2026, 6, 10));
    QCOMPARE(posted.asString(QStringLiteral("Obs")), QStringLiteral("Bruno - Congregação Norte\nLevar cartão"));

    // Kind 2 relists only Davi, and the grid stays visible.
    form.chooseKind(2);
    QCOMPARE(form.members().recordCount(), 1);
    QCOMPARE(form.members().valueAt(0, QStringLiteral("Nome")).toString(), QStringLiteral("Davi"));
    QVERIFY(grid->isVisible());
    QVERIFY(m_agenda->navigator()->isEnabled());
}

void TestTasks::birthdayPostingNotConfirmedPostsNothing()
{
    m_db->insert(QStringLiteral("TbCad"),
                 {{"Nome", "Ana"}, {"Membro", 1}, {"CodIgr", m_sede}, {"DataNascimento", QDate(1990, 6, 11)}});
    QVERIFY(openAgenda());
    TFTarefasLancAniv form(*m_dm, m_agenda->tasks(), m_agenda->navigator(), m_agenda.get());
    QVERIFY(showActive(form));
    // The empty time is refused before any confirmation is asked.
    QVERIFY(!form.post()); // the untouched time box
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{warning(QStringLiteral("Hora inválida"))});
    typeText(REQUIRE_CHILD(QLineEdit, &form, "horasEdit"), "0930");
    m_dialogs.clear();
    // The queued no declines the confirmation, so nothing is posted; cleanup checks that the
    // answer was used.
    m_dialogs.queueAnswer(false);
    QVERIFY(!form.post());
    QCOMPARE(m_db->count(Tarefa), 7);
}

void TestTasks::reportListsTheAgendaAsShown()
{
    QVERIFY(openAgenda());
    REQUIRE_CHILD(QToolButton, m_agenda.get(), "posterioresButton")->click();
    // The report is built from the form's table and status line as currently shown, printed at
    // Now.
    const report::RenderedDocument doc =
        agenda::TFPrintTarefas::document(*m_db, m_agenda->tasks(), m_agenda->status(), Now);
    QCOMPARE(doc.pages.size(), 1);
    QStringList texts;
    for (const reporttest::Placed& p : reporttest::texts(doc))
        texts << p.text;
    // The fixture's main congregation name appears as a heading.
    QVERIFY(texts.contains(QStringLiteral("Igreja Matriz da Paz")));
    QVERIFY(texts.contains(QString::fromUtf8(agenda::TFPrintTarefas::Title)));
    QVERIFY(texts.contains(QStringLiteral("Tarefas futuras não realizadas!")));
    QVERIFY(texts.contains(QStringLiteral("Realizado")));
    // Three records, matching the three rows of the pending-from-today view.
    QVERIFY(texts.contains(QStringLiteral("Registros:  3")));
    QVERIFY(texts.contains(QStringLiteral("Pag.:  1")));
    QStringList activities;
    // Keeps only activity texts, in the order placed, which follows the view's order.
    for (const QString& t : texts)
        if (t.startsWith(QStringLiteral("Hoje")) || t.startsWith(QStringLiteral("Futura")) ||
            t == QStringLiteral("Longe"))
            activities << t;
    QCOMPARE(activities, (QStringList{"Hoje pendente", "Futura pendente", "Longe"}));
    // The Realizado column prints Não for each pending row.
    QCOMPARE(texts.count(QStringLiteral("Não")), 3);
    QCOMPARE(texts.count(QStringLiteral("Sim")), 0);
    // Switches to the done-up-to-today view: Antiga feita and Hoje feita, so two Sim.
    REQUIRE_CHILD(QRadioButton, m_agenda.get(), "concluidasRadio")->click();
    REQUIRE_CHILD(QToolButton, m_agenda.get(), "anterioresButton")->click();
    QStringList done;
    for (const reporttest::Placed& p :
         reporttest::texts(agenda::TFPrintTarefas::document(*m_db, m_agenda->tasks(), m_agenda->status(), Now)))
        done << p.text;
    QCOMPARE(done.count(QStringLiteral("Sim")), 2);
    // Today's date, 10/06/2025, appears among the placed texts.
    QVERIFY(done.contains(QStringLiteral("10/06/2025")));
}

// Creates the application object and runs the suite; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestTasks)
#include "tst_tasks.moc"
