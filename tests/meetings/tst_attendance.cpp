/*
 * Tests a meeting's attendance list, from its generation by the store to the screens that mark,
 * add and refuse participants. generateList fills TbReuPres with the active members of the
 * meeting's ministries, each with control code 3. releaseList frees those rows for reuse, and a
 * failure during generation must undo everything. The presence screen marks the current member by
 * scanned code, key or double-click. Once closeMeeting runs, every path through the screen, a
 * second connection or the store must refuse changes. Each test starts from addRegister's data and
 * a fresh data module, and cleanup fails the test on any unanswered question.
 */
#include "FormTesting.h"
#include "MeetingFixture.h"
#include "TestDatabase.h"
#include "TestInstallation.h"
#include "datastore/Installation.h"
#include "forms/TDm.h"
#include "meetings/MeetingStore.h"
#include "meetings/MeetingTables.h"
#include "meetings/TFReuPres.h"
#include "meetings/TFReuPresInc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RawAccess.h"
#include "platform/report/Ean13.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

using meetings::MeetingStore;
using namespace meetingtest;

namespace {

// Expected both as the dialog text and as the DbError message when a closed meeting is changed.
const QString Closed = QStringLiteral("Você já Fechou está reunião, não é mais possível fazer alterações!");

// Reads one field of the matching participant rows, ordered by Cod. It also reaches released rows,
// whose CdReuniao is 0.
QVariantList column(db::Database& db, const QString& field, const db::Filter& where)
{
    db::Query q(db);
    q.setDefinition({.from = QStringLiteral("TbReuPres"), .select = {field}, .where = where, .order = {{"Cod"}}});
    q.open();
    QVariantList out;
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, field);
    return out;
}

// A meeting's row numbers, in ascending order.
QVariantList codsOf(db::Database& db, int meeting)
{
    return column(db, QStringLiteral("Cod"), db::Filter::eq(QStringLiteral("CdReuniao"), meeting));
}

} // namespace

class TestAttendance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void generationTakesActiveMembersOfTheMinistries_data();
    void generationTakesActiveMembersOfTheMinistries();
    void releasedRowsAreReusedFirst();
    void failedGenerationLeavesTheListAsItWas_data();
    void failedGenerationLeavesTheListAsItWas();
    void scannedCodeMarksTheMember_data();
    void scannedCodeMarksTheMember();
    void keysAndDoubleClickMark_data();
    void keysAndDoubleClickMark();
    void closedMeetingIsReadOnlyOnEveryPath_data();
    void closedMeetingIsReadOnlyOnEveryPath();
    void memberAddedByHandStartsAbsent();

private:
    // In consult-only mode the screen shows "Somente Consulta" in the code entry and disables it,
    // as the closed-meeting test checks.
    [[nodiscard]] bool openPresence(int meeting, bool consultOnly = false);

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<meetings::TFReuPres> m_presence;
    ui::ScriptedDialogs m_dialogs;
};

void TestAttendance::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    addRegister(*m_db);
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestAttendance::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_presence.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

bool TestAttendance::openPresence(int meeting, bool consultOnly)
{
    m_presence = std::make_unique<meetings::TFReuPres>(*m_dm, meeting, consultOnly);
    return showActive(*m_presence);
}

// Only active members count, so 107 and 108 never appear. The lists come out by name whatever
// order the ministries are given in. Ministry 44 has no members and produces an empty list.
void TestAttendance::generationTakesActiveMembersOfTheMinistries_data()
{
    QTest::addColumn<QList<int>>("ministries");
    QTest::addColumn<QStringList>("list"); // by name, each absent
    QTest::newRow("one ministry") << QList<int>{Louvor} << QStringList{"101:3", "102:3"};
    QTest::newRow("two ministries, by name")
        << QList<int>{Diaconia, Louvor} << QStringList{"101:3", "102:3", "103:3", "104:3", "105:3"};
    QTest::newRow("a ministry nobody serves") << QList<int>{44} << QStringList();
}

// The callback receives the running count, and its last value must equal the number of rows added,
// which generateList also returns.
void TestAttendance::generationTakesActiveMembersOfTheMinistries()
{
    QFETCH(QList<int>, ministries);
    QFETCH(QStringList, list);
    const int meeting = addMeeting(*m_db, ministries);
    QList<int> progress;
    QCOMPARE(MeetingStore::generateList(*m_db, meeting, [&](int done, int) { progress << done; }), list.size());
    QCOMPARE(attendance(*m_db, meeting), list);
    QCOMPARE(progress.last(), list.size());
    QVERIFY(MeetingStore::facts(*m_db, meeting).lista);
    // Each listed member's row copies the member's congregation and ministry and the meeting's
    // date and times.
    for (const Member& m : members()) {
        if (!list.contains(QString::number(m.registro) + QStringLiteral(":3")))
            continue;
        QCOMPARE(participantValue(*m_db, meeting, m.registro, "CdIgreja").toInt(), m.congregation);
        QCOMPARE(participantValue(*m_db, meeting, m.registro, "CdMin").toInt(), m.ministry);
        QCOMPARE(participantValue(*m_db, meeting, m.registro, "CdAss"), QVariant()); // only for hand-added ones
        QCOMPARE(participantValue(*m_db, meeting, m.registro, "Data"), QVariant(QDate(2026, 3, 14)));
        QCOMPARE(participantValue(*m_db, meeting, m.registro, "HoraIni"), QVariant(QTime(19, 30)));
        QCOMPARE(participantValue(*m_db, meeting, m.registro, "HoraFim"), QVariant(QTime(21, 0)));
    }
}

// Louvor and Diaconia give five rows, 101 to 105.
void TestAttendance::releasedRowsAreReusedFirst()
{
    const int first = addMeeting(*m_db, {Louvor, Diaconia});
    MeetingStore::generateList(*m_db, first);
    const QVariantList freed = codsOf(*m_db, first);
    QCOMPARE(freed.size(), 5);
    MeetingStore::releaseList(*m_db, first);
    // Released: only the number stays.
    for (const char* f : {"CdIgreja", "CdMem", "CdAss", "CdMin", "Data", "HoraIni", "HoraFim", "CdControle", "Obs"})
        QCOMPARE(column(*m_db, QLatin1String(f), db::Filter::eq(QStringLiteral("CdReuniao"), 0)),
                 QVariantList(5, QVariant()));
    QVERIFY(!MeetingStore::facts(*m_db, first).lista);

    // The second meeting needs two rows and takes the two lowest free numbers. The third needs
    // four (103 to 106), takes the remaining three, and gets one new number above the highest
    // freed one.
    const int second = addMeeting(*m_db, {Louvor});
    MeetingStore::generateList(*m_db, second);
    QCOMPARE(codsOf(*m_db, second), freed.mid(0, 2)); // the lowest free numbers, whoever had them
    const int third = addMeeting(*m_db, {Diaconia, Jovens});
    MeetingStore::generateList(*m_db, third);
    const QVariantList cods = codsOf(*m_db, third);
    QCOMPARE(cods.mid(0, 3), freed.mid(2, 3));
    QCOMPARE(cods.size(), 4);
    QVERIFY(cods[3].toInt() > freed.last().toInt());
    QCOMPARE(attendance(*m_db, third), (QStringList{"103:3", "104:3", "105:3", "106:3"}));
}

// After the release there are five free rows for six members, 101 to 106 by name. So 104 is
// written into a reused row through an update, while 106, the sixth, needs an insert.
void TestAttendance::failedGenerationLeavesTheListAsItWas_data()
{
    QTest::addColumn<int>("failingMember");
    QTest::newRow("while reusing a free row") << 104;
    QTest::newRow("while adding a new row") << 106;
}

// The trigger aborts both inserts and updates for the chosen member, so the failure comes on
// whichever path that member takes. The checks that follow show nothing stays behind: the same row
// count, the five free rows, no rows for the meeting, the list flag unset and no open transaction.
void TestAttendance::failedGenerationLeavesTheListAsItWas()
{
    QFETCH(int, failingMember);
    if (testdb::onServer())
        QSKIP("the failure is planted with an SQLite trigger");
    const int old = addMeeting(*m_db, {Louvor, Diaconia});
    MeetingStore::generateList(*m_db, old);
    MeetingStore::releaseList(*m_db, old); // five free rows for six members
    for (const char* when : {"INSERT", "UPDATE"})
        db::RawAccess::execute(*m_db, QStringLiteral("CREATE TRIGGER falha_%1 BEFORE %1 ON \"TbReuPres\" WHEN "
                                                     "NEW.\"CdMem\" = %2 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                                          .arg(QLatin1String(when))
                                          .arg(failingMember));
    const int meeting = addMeeting(*m_db, {Louvor, Diaconia, Jovens});
    const qint64 rows = m_db->count(QStringLiteral("TbReuPres"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, MeetingStore::generateList(*m_db, meeting));
    QCOMPARE(m_db->count(QStringLiteral("TbReuPres")), rows);
    QCOMPARE(m_db->count(QStringLiteral("TbReuPres"), db::Filter::eq(QStringLiteral("CdReuniao"), 0)), 5);
    QCOMPARE(attendance(*m_db, meeting), QStringList());
    QVERIFY(!MeetingStore::facts(*m_db, meeting).lista);
    QVERIFY(!m_db->inTransaction());
}

// digits is the spin box value, typed is what the scanner sends, and kept is the text left in the
// entry. Dropping the last of the thirteen digits in "0000000010401" leaves 1040, which is not on
// the list. Twelve digits of "000000000102" give 102.
void TestAttendance::scannedCodeMarksTheMember_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("marked"); // 0: none
    QTest::addColumn<QString>("kept");

    const QString card = report::ean13Modules(QStringLiteral("104")).digits;
    QTest::newRow("member card, check digit ignored") << 13 << card << 104 << "";
    QTest::newRow("typed number") << 13 << "104" << 104 << "";
    QTest::newRow("leading zeros") << 13 << "000104" << 104 << "";
    QTest::newRow("twelve digits are used whole") << 13 << "000000000102" << 102 << "";
    QTest::newRow("thirteen digits: the last is dropped") << 13 << "0000000010401" << 0 << "0000000010401";
    QTest::newRow("not on the list") << 13 << "107" << 0 << "107";
    QTest::newRow("letters are not typed") << 13 << "1a0b4" << 104 << "";
    QTest::newRow("eleven digits at first: the card is cut") << 11 << card << 0 << card.left(11);
}

// The spin box starts at 11 and limits the entry, as the last data row shows. A found code marks
// the member present with code 1, saves it and clears the entry. An unknown code keeps the text
// and reports it.
void TestAttendance::scannedCodeMarksTheMember()
{
    QFETCH(int, digits);
    QFETCH(QString, typed);
    QFETCH(int, marked);
    QFETCH(QString, kept);
    const int meeting = addMeeting(*m_db, {Louvor, Diaconia});
    MeetingStore::generateList(*m_db, meeting);
    QVERIFY(openPresence(meeting));
    auto* entry = REQUIRE_CHILD(QLineEdit, m_presence.get(), "pesquisaCodigoEdit");
    auto* spin = REQUIRE_CHILD(QSpinBox, m_presence.get(), "qtdDigSpin");
    QCOMPARE(spin->value(), 11);
    spin->setValue(digits);
    entry->setFocus();
    QTest::keyClicks(entry, typed);
    QTest::keyClick(entry, Qt::Key_Return); // the scanner ends each card with Enter
    QCOMPARE(entry->text(), kept);
    QCOMPARE(m_dialogs.texts(),
             marked ? QStringList() : QStringList{QStringLiteral("Código \"%1\" não encontrado!").arg(kept)});
    QStringList expected{"101:3", "102:3", "103:3", "104:3", "105:3"};
    if (marked)
        expected.replace(expected.indexOf(QString::number(marked) + ":3"), QString::number(marked) + ":1");
    QCOMPARE(attendance(*m_db, meeting), expected); // saved, read back from the file
}

// F4 and P mark code 1, F8 and J code 2, F12 and A code 3, in either letter case. A double-click
// marks code 1.
void TestAttendance::keysAndDoubleClickMark_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("F4") << int(Qt::Key_F4) << "" << 1;
    QTest::newRow("P") << int(Qt::Key_P) << "P" << 1;
    QTest::newRow("p") << int(Qt::Key_P) << "p" << 1;
    QTest::newRow("F8") << int(Qt::Key_F8) << "" << 2;
    QTest::newRow("j") << int(Qt::Key_J) << "j" << 2;
    QTest::newRow("F12") << int(Qt::Key_F12) << "" << 3;
    QTest::newRow("A") << int(Qt::Key_A) << "A" << 3;
    QTest::newRow("double-click") << 0 << "" << 1;
}

// Member 101 must stay at 3, which shows that only the current row changes. The single click
// before the double-click makes the cell current first.
void TestAttendance::keysAndDoubleClickMark()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, code);
    const int meeting = addMeeting(*m_db, {Louvor});
    MeetingStore::generateList(*m_db, meeting);
    m_db->update(QStringLiteral("TbReuPres"), db::Filter::eq(QStringLiteral("CdMem"), 102),
                 {{QStringLiteral("CdControle"), 2 + (code == 2)}}); // never already the expected code
    QVERIFY(openPresence(meeting));
    ui::DbGrid* grid = m_presence->grid();
    QVERIFY(m_presence->participants().locate(QStringLiteral("CdMem"), 102));
    grid->setFocus();
    if (key == 0) {
        const QModelIndex cell = grid->model()->index(m_presence->participants().recNo(), 0);
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(grid, Qt::Key(key), Qt::NoModifier);
    }
    QCOMPARE(participantValue(*m_db, meeting, 102, "CdControle").toInt(), code);
    QCOMPARE(participantValue(*m_db, meeting, 101, "CdControle").toInt(), 3);
    QCOMPARE(m_dialogs.texts(), QStringList());
}

// The expected dialogs per path: the key on a consult screen reaches the table's read-only
// message, the double-click and code entry stay silent, writes through the second connection show
// the closed-meeting message, and the batch release shows nothing because it throws instead.
void TestAttendance::closedMeetingIsReadOnlyOnEveryPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("transcript");
    const QString readOnly = QStringLiteral("Não é possível modificar um conjunto de dados somente leitura.");
    QTest::newRow("presence screen key") << "key" << QStringList{readOnly};
    QTest::newRow("presence screen double-click") << "double-click" << QStringList();
    QTest::newRow("presence screen code entry") << "entry" << QStringList();
    QTest::newRow("presence grid delete") << "grid delete" << QStringList{Closed};
    QTest::newRow("participant saved by another program") << "participant" << QStringList{Closed};
    QTest::newRow("participant deleted by another program") << "participant delete" << QStringList{Closed};
    QTest::newRow("ministry saved by another program") << "ministry" << QStringList{Closed};
    QTest::newRow("meeting closed while being edited") << "meeting" << QStringList{Closed};
    QTest::newRow("batch release") << "release" << QStringList();
}

// The second connection and its table are opened before the meeting is closed. Every path must
// leave the attendance as it was and the meeting still closed.
void TestAttendance::closedMeetingIsReadOnlyOnEveryPath()
{
    QFETCH(QString, path);
    QFETCH(QStringList, transcript);
    const int meeting = addMeeting(*m_db, {Louvor, Diaconia});
    MeetingStore::generateList(*m_db, meeting);
    auto other = datastore::openDatabase(); // a second program on the same database
    db::Table meetingsThere(*other, QStringLiteral("TbReuniao"));
    meetings::MeetingTables::prepareMeetings(meetingsThere, this);
    meetingsThere.open();
    QVERIFY(meetingsThere.locate(QStringLiteral("Cod"), meeting));
    if (path == QLatin1String("meeting")) {
        meetingsThere.edit(); // begun while the meeting was open
        meetingsThere.setValue(QStringLiteral("Obs"), QStringLiteral("tarde demais"));
    }
    MeetingStore::closeMeeting(*m_db, meeting);
    const QStringList before = attendance(*m_db, meeting);

    if (path == QLatin1String("key") || path == QLatin1String("double-click") || path == QLatin1String("entry") ||
        path == QLatin1String("grid delete")) {
        // The grid's delete is refused also on a screen that did not know the meeting was closed.
        const bool consult = path != QLatin1String("grid delete");
        QVERIFY(openPresence(meeting, consult));
        ui::DbGrid* grid = m_presence->grid();
        auto* entry = REQUIRE_CHILD(QLineEdit, m_presence.get(), "pesquisaCodigoEdit");
        // The entry shows "Somente Consulta" and is disabled exactly when the screen opens in
        // consult mode.
        QCOMPARE(entry->text() == QLatin1String("Somente Consulta"), consult);
        QCOMPARE(entry->isEnabled(), !consult);
        if (path == QLatin1String("key"))
            QTest::keyClick(grid, Qt::Key_F4);
        else if (path == QLatin1String("double-click")) {
            const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        } else if (path == QLatin1String("grid delete"))
            QVERIFY(!grid->deleteCurrentRow());
        QVERIFY(!m_presence->participants().isEditing());
    } else if (path.startsWith(QLatin1String("participant")) || path == QLatin1String("ministry")) {
        const bool ministry = path == QLatin1String("ministry");
        db::Table rows(*other, ministry ? QStringLiteral("TbReuMin") : QStringLiteral("TbReuPres"));
        if (ministry)
            meetings::MeetingTables::prepareMinistries(rows, this);
        else
            meetings::MeetingTables::prepareParticipants(rows, this);
        rows.setFilter(db::Filter::eq(QStringLiteral("CdReuniao"), meeting));
        rows.open();
        if (path == QLatin1String("participant delete")) {
            QVERIFY(!rows.remove());
        } else {
            rows.edit();
            rows.setValue(ministry ? QStringLiteral("CdMinis") : QStringLiteral("CdControle"), ministry ? Jovens : 1);
            QVERIFY(!rows.post());
            QVERIFY(!rows.isEditing()); // the refused change is dropped
        }
        // In the ministry path, the refused CdMinis change never reaches the database.
        QCOMPARE(m_db->count(QStringLiteral("TbReuMin"), db::Filter::eq(QStringLiteral("CdMinis"), Jovens)), 0);
    } else if (path == QLatin1String("meeting")) {
        // The edit begun before the close is refused when posted, and Obs keeps its null value.
        QVERIFY(!meetingsThere.post());
        QCOMPARE(m_db->lookup(QStringLiteral("TbReuniao"), QStringLiteral("Cod"), meeting, QStringLiteral("Obs")),
                 QVariant());
    } else if (path == QLatin1String("release")) {
        // The release goes through the second connection and must raise DbError with the
        // closed-meeting message rather than showing a dialog.
        try {
            MeetingStore::releaseList(*other, meeting);
            QFAIL("a closed meeting's list was released");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), Closed);
        }
    }
    QCOMPARE(m_dialogs.texts(), transcript);
    QCOMPARE(attendance(*m_db, meeting), before);
    QVERIFY(MeetingStore::facts(*m_db, meeting).fecha);
}

// The congregation and member choosers are empty and disabled while browsing and fill only during
// an append. The member list shows only active members of the chosen congregation, by name, so
// inactive 107 is left out.
void TestAttendance::memberAddedByHandStartsAbsent()
{
    const int meeting = addMeeting(*m_db, {Louvor});
    MeetingStore::generateList(*m_db, meeting);
    meetings::TFReuPresInc form(*m_dm, meeting);
    QVERIFY(showActive(form));
    db::Table& rows = form.participants();
    QComboBox* congregation = form.congregationChooser();
    QComboBox* member = form.memberChooser();
    QVERIFY(!congregation->isEnabled());
    QCOMPARE(congregation->count(), 0);

    rows.append();
    QVERIFY(congregation->isEnabled());
    QCOMPARE(comboItems(congregation), (QStringList{"Sede Central", "Vila São José & <Filhos>"}));
    // Saving without a congregation, then without a member, is refused with a question, and the
    // row stays in edit.
    QVERIFY(!rows.post());
    QCOMPARE(m_dialogs.texts(), QStringList{"Qual a igreja?"});
    chooseText(congregation, QStringLiteral("Sede Central"));
    QCOMPARE(comboItems(member), (QStringList{"Ana <Maria> & Cia", "Célia Dias", "Fábio Nunes"})); // active, by name
    QVERIFY(!rows.post());
    QCOMPARE(m_dialogs.texts().last(), QStringLiteral("Qual o membro?"));
    QVERIFY(rows.isEditing());
    chooseText(member, QStringLiteral("Fábio Nunes"));
    QVERIFY(rows.post());
    // A hand-added member starts absent with code 3 and takes CdAss, ministry and congregation
    // from the register and the times from the meeting.
    QCOMPARE(participantValue(*m_db, meeting, 106, "CdControle").toInt(), 3);
    QCOMPARE(participantValue(*m_db, meeting, 106, "CdAss").toInt(), 7702);
    QCOMPARE(participantValue(*m_db, meeting, 106, "CdMin").toInt(), Jovens);
    QCOMPARE(participantValue(*m_db, meeting, 106, "CdIgreja").toInt(), Sede);
    QCOMPARE(participantValue(*m_db, meeting, 106, "HoraIni"), QVariant(QTime(19, 30)));
    QCOMPARE(congregation->count(), 0); // browsing again: the choosers show nothing

    m_dialogs.clear();
    // Adding a member already on the list is refused by name, and the refused row is dropped.
    rows.append();
    chooseText(congregation, QStringLiteral("Sede Central"));
    chooseText(member, QStringLiteral("Ana <Maria> & Cia"));
    QVERIFY(!rows.post());
    QCOMPARE(m_dialogs.texts(), QStringList{"\"Ana <Maria> & Cia\" já está cadastrado(a) nesta reunião!"});
    QVERIFY(!rows.isEditing());
    // Ordered by row number, the newly added 106 follows the generated rows.
    QCOMPARE(attendance(*m_db, meeting), (QStringList{"101:3", "102:3", "106:3"}));
}

QTEST_MAIN(TestAttendance)
#include "tst_attendance.moc"
