/*
 * Checks the meeting form's state rules: in each meeting state, whether an operation runs, is
 * refused with a message, asks a question or opens a modal form, and what confirmed operations
 * store. makeState builds a meeting in one of five states through MeetingStore, then openForm
 * opens TFReuniao on the register. Scripted dialogs record every message shown and answer queued
 * questions in order; cleanup fails a test that leaves a queued answer unused. Modal watchers note
 * the object name of any form an operation opens. Results are compared with the dialog texts, the
 * opened form and MeetingStore::facts taken before and after.
 */
#include "FormTesting.h"
#include "MeetingFixture.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "meetings/MeetingStore.h"
#include "meetings/TFReuMinis.h"
#include "meetings/TFReuPres.h"
#include "meetings/TFReuPresInc.h"
#include "meetings/TFReuniao.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using meetings::MeetingStore;
using meetings::TFReuniao;
using namespace meetingtest;

namespace {

// Message texts compared exactly with what the form shows, so their spelling must match the form's
// own.
const QString Closed = QStringLiteral("Você já Fechou está reunião, não é mais possível fazer alterações!");
const QString NothingToRemove = QStringLiteral("Não existe registros para serem removidos!");
const QString ListClosed = QStringLiteral("Esta lista já foi FECHADA, não é possivel alterar!");
const QString AskGenerate = QStringLiteral("Tem certeza que deseja Gerar Lista de Participantes ???");
const QString AskRelease = QStringLiteral("Tem certeza que deseja DELETAR Lista de Participantes ???");
const QString AskMinistries = QStringLiteral(
    "Você está prestes a limpar a lista de \"Ministérios Participantes\", se existir membros na lista de presença, "
    "este procedimento irá removê-los também, deseja continuar ?");
const QString AskClose = QStringLiteral(
    "Tem certeza que deseja Fechar Esta Reunião???\nApós fechamento não será possível fazer alterações!!!");
const QString ListMade = QStringLiteral("A lista de presença desta reunião já foi gerada!");
const QString NoList = QStringLiteral("Ops! Primeiro gere a lista de presença!");
const QString NoRows = QStringLiteral("Não há registros na lista!");
const QString NothingToShow = QStringLiteral("Não existe registros para visualização!");

} // namespace

class TestMeetingState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void operationsFollowTheStateTable_data();
    void operationsFollowTheStateTable();
    void confirmedOperationsMoveTheState_data();
    void confirmedOperationsMoveTheState();
    void newMeetingWaitsForTheLastList_data();
    void newMeetingWaitsForTheLastList();
    void scheduleReachesParticipantsOnlyWhenChanged_data();
    void scheduleReachesParticipantsOnlyWhenChanged();
    void removalBoxChecksTheAdministrator_data();
    void removalBoxChecksTheAdministrator();
    void meetingTableRefusesDeletesWithRows_data();
    void meetingTableRefusesDeletesWithRows();

private:
    int makeState(const QString& state);
    [[nodiscard]] bool openForm();

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFReuniao> m_form;
    // Passed to the installation; every message and question of the form goes through it, and
    // cleanup clears it after checking for unused answers.
    ui::ScriptedDialogs m_dialogs;
};

void TestMeetingState::init()
{
    // Only the dialogs are passed; the installation's defaults serve for clock and shell.
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    addRegister(*m_db);
}

void TestMeetingState::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

bool TestMeetingState::openForm()
{
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_form = std::make_unique<TFReuniao>(*m_dm);
    return showActive(*m_form);
}

// "open-empty": no ministry; "open": Louvor; "generated"; "generated-empty": a list made from no member; "closed".
int TestMeetingState::makeState(const QString& state)
{
    // Both generated states and closed generate the list, and closed then closes it, so a closed
    // meeting always has a list. An unknown name falls to the Louvor case without a list, the same
    // as "open".
    const int meeting = addMeeting(*m_db, state == QLatin1String("open-empty")        ? QList<int>{}
                                          : state == QLatin1String("generated-empty") ? QList<int>{44}
                                                                                      : QList<int>{Louvor});
    if (state.startsWith(QLatin1String("generated")) || state == QLatin1String("closed"))
        MeetingStore::generateList(*m_db, meeting);
    if (state == QLatin1String("closed"))
        MeetingStore::closeMeeting(*m_db, meeting);
    return meeting;
}

void TestMeetingState::operationsFollowTheStateTable_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("operation");
    // Filled from the outcome column of each operation row.
    QTest::addColumn<QStringList>("transcript"); // a question is answered No
    QTest::addColumn<QString>("opens");

    // Column order of each operation's outcomes follows this list.
    const QStringList states{"open-empty", "open", "generated", "generated-empty", "closed"};
    struct Op {
        const char* name;
        QList<QVariant> outcome; // per state: a message, or a form's class name prefixed with '>'
    };
    // For example "add" in "generated" gives an empty transcript and expects TFReuPresInc, whose
    // object name must equal that class name since objectName is what gets compared.
    const QList<Op> ops{
        {"ministries", {">TFReuMinis", ">TFReuMinis", ListMade, ListMade, ListMade}},
        {"generate",
         {QStringLiteral("Ministérios participantes não cadastrado!"), AskGenerate,
          QStringLiteral("Lista já foi gerada!"), QStringLiteral("Lista já foi gerada!"),
          QStringLiteral("Lista já foi gerada!")}},
        {"add", {NoList, NoList, ">TFReuPresInc", NoList, Closed}},
        {"releaseList", {NothingToRemove, NothingToRemove, AskRelease, NothingToRemove, ListClosed}},
        {"releaseMinistries", {NothingToRemove, AskMinistries, AskMinistries, AskMinistries, ListClosed}},
        {"close", {NoRows, NoRows, AskClose, NoRows, QStringLiteral("Você já Fechou está reunião!")}},
        {"presence", {NothingToShow, NothingToShow, ">TFReuPres", NothingToShow, ">TFReuPres"}},
        {"edit", {QString(), QString(), QString(), QString(), Closed}},
    };
    for (const Op& op : ops)
        for (int s = 0; s < states.size(); ++s) {
            // Each outcome is a string; an empty QString stands for an operation that shows
            // nothing.
            const QString outcome = op.outcome[s].toString();
            QStringList transcript;
            QString opens;
            if (outcome.startsWith(u'>'))
                opens = outcome.mid(1);
            else if (!outcome.isEmpty())
                transcript << outcome;
            // Opening presence on a closed meeting shows its form and also a note that the data is
            // for viewing only.
            if (QLatin1String(op.name) == QLatin1String("presence") && states[s] == QLatin1String("closed"))
                transcript << QStringLiteral("Você já Fechou está reunião, dados apenas para consulta!");
            QTest::addRow("%s, %s", op.name, qPrintable(states[s]))
                << states[s] << QString::fromLatin1(op.name) << transcript << opens;
        }
}

void TestMeetingState::operationsFollowTheStateTable()
{
    QFETCH(QString, state);
    QFETCH(QString, operation);
    QFETCH(QStringList, transcript);
    QFETCH(QString, opens);
    // The attendance and facts are taken before the form opens so the checks below can tell any
    // change.
    const int meeting = makeState(state);
    const QStringList before = attendance(*m_db, meeting);
    const meetings::MeetingFacts facts = MeetingStore::facts(*m_db, meeting);
    QVERIFY(openForm());
    // A question is recognized by a '?' in the first message; all four question texts have one. A
    // queued No stops the operation after asking.
    const bool asks = !transcript.isEmpty() && transcript.first().contains(u'?');
    if (asks)
        m_dialogs.queueAnswer(false);

    QString opened;
    {
        // The three watchers are scoped to this block, so they exist only while the operation
        // runs.
        const auto noteName = [&opened](QWidget& w) { opened = w.objectName(); };
        const auto minis = ifModal<meetings::TFReuMinis>([&](QWidget& w) { noteName(w); });
        const auto inc = ifModal<meetings::TFReuPresInc>([&](QWidget& w) { noteName(w); });
        const auto pres = ifModal<meetings::TFReuPres>([&](QWidget& w) { noteName(w); });
        if (operation == QLatin1String("ministries"))
            m_form->editMinistries();
        else if (operation == QLatin1String("generate"))
            m_form->generateList();
        else if (operation == QLatin1String("add"))
            m_form->addParticipant();
        else if (operation == QLatin1String("releaseList"))
            m_form->releaseList();
        else if (operation == QLatin1String("releaseMinistries"))
            m_form->releaseMinistries();
        else if (operation == QLatin1String("close"))
            m_form->closeMeeting();
        else if (operation == QLatin1String("presence"))
            m_form->openPresence();
        else if (operation == QLatin1String("edit"))
            m_form->meetings().edit();
    }
    QCOMPARE(m_dialogs.texts(), transcript);
    QCOMPARE(opened, opens);
    // Editing is refused only on a closed meeting.
    if (operation == QLatin1String("edit"))
        QCOMPARE(m_form->meetings().isEditing(), state != QLatin1String("closed"));
    // Refused or answered No: the meeting and its list are as they were.
    QCOMPARE(attendance(*m_db, meeting), before);
    const meetings::MeetingFacts after = MeetingStore::facts(*m_db, meeting);
    // Participants are already covered by the attendance comparison above, so only the flags and
    // the ministry count are compared here.
    QCOMPARE(after.lista, facts.lista);
    QCOMPARE(after.fecha, facts.fecha);
    QCOMPARE(after.ministries, facts.ministries);
}

void TestMeetingState::confirmedOperationsMoveTheState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<bool>("lista");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<int>("participants");
    QTest::addColumn<int>("ministries");

    // Each row gives the facts after answering Yes: generating an open meeting lists its two
    // Louvor members; releasing ministries also empties the list; closing keeps list and counts
    // and sets fecha.
    QTest::newRow("generate") << "open"
                              << "generate" << QStringList{AskGenerate, "Lista criada com sucesso!"} << true << false
                              << 2 << 1;
    QTest::newRow("release list") << "generated"
                                  << "releaseList"
                                  << QStringList{AskRelease, "Lista de \"Presença\" removida com sucesso!"} << false
                                  << false << 0 << 1;
    QTest::newRow("release ministries with a list")
        << "generated"
        << "releaseMinistries"
        << QStringList{AskMinistries, "Lista de \"Presença\" e \"Ministérios Participantes\" removida com sucesso!"}
        << false << false << 0 << 0;
    QTest::newRow("release ministries without a list")
        << "open"
        << "releaseMinistries"
        << QStringList{AskMinistries, "Lista de \"Ministérios Participantes\" removida com sucesso!"} << false << false
        << 0 << 0;
    QTest::newRow("release ministries of an empty list")
        << "generated-empty"
        << "releaseMinistries"
        << QStringList{AskMinistries, "Lista de \"Ministérios Participantes\" removida com sucesso!"} << false << false
        << 0 << 0;
    QTest::newRow("close") << "generated"
                           << "close" << QStringList{AskClose} << true << true << 2 << 1;
}

void TestMeetingState::confirmedOperationsMoveTheState()
{
    QFETCH(QString, state);
    QFETCH(QString, operation);
    QFETCH(QStringList, transcript);
    const int meeting = makeState(state);
    QVERIFY(openForm());
    // Each operation here asks exactly one question, answered Yes.
    m_dialogs.queueAnswer(true);
    if (operation == QLatin1String("generate"))
        m_form->generateList();
    else if (operation == QLatin1String("releaseList"))
        m_form->releaseList();
    else if (operation == QLatin1String("releaseMinistries"))
        m_form->releaseMinistries();
    else if (operation == QLatin1String("close"))
        m_form->closeMeeting();
    QCOMPARE(m_dialogs.texts(), transcript);
    const meetings::MeetingFacts f = MeetingStore::facts(*m_db, meeting);
    QTEST(f.lista, "lista");
    QTEST(f.fecha, "fecha");
    QTEST(int(f.participants), "participants");
    QTEST(int(f.ministries), "ministries");
    // The screen shows what was stored: its grids and its fields were read again.
    QCOMPARE(m_form->participants().recordCount(), int(f.participants));
    QCOMPARE(m_form->meetings().asBool(QStringLiteral("Lista")), f.lista);
}

void TestMeetingState::newMeetingWaitsForTheLastList_data()
{
    QTest::addColumn<QVariant>("lastLista"); // invalid: no meeting at all
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty register") << QVariant() << true;
    QTest::newRow("last without its list") << QVariant(false) << false;
    QTest::newRow("last with its list") << QVariant(true) << true;
    // A valid but null bool value, stored as no value; like true it is accepted, so only an
    // explicit false blocks a new meeting.
    QTest::newRow("last whose list was never set") << QVariant(QMetaType::fromType<bool>()) << true;
}

void TestMeetingState::newMeetingWaitsForTheLastList()
{
    QFETCH(QVariant, lastLista);
    QFETCH(bool, accepted);
    if (lastLista.isValid()) {
        // The first meeting always has its list, so only the last meeting's value decides.
        addMeeting(*m_db, {Louvor}, {{QStringLiteral("Lista"), true}});
        addMeeting(*m_db, {Louvor}, {{QStringLiteral("Lista"), lastLista}});
    }
    QVERIFY(openForm());
    m_form->meetings().append();
    // A refused append leaves the table out of insert mode; an accepted one starts the new record
    // with Lista false.
    QCOMPARE(m_form->meetings().state() == db::DataSet::State::Insert, accepted);
    QCOMPARE(m_dialogs.texts(),
             accepted ? QStringList()
                      : QStringList{"Você precisa de lançar os participantes da última reunião antes de continuar!"});
    if (accepted)
        QCOMPARE(m_form->meetings().value(QStringLiteral("Lista")), QVariant(false));
}

void TestMeetingState::scheduleReachesParticipantsOnlyWhenChanged_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("propagated");
    // A remark alone is not copied; a new end time or date is, the same end time typed again is
    // not, and a meeting without a list shows no message.
    QTest::newRow("remark only") << "generated"
                                 << "Obs" << QVariant(QStringLiteral("Trazer Bíblia")) << false;
    QTest::newRow("end time") << "generated"
                              << "HoraFim" << QVariant(QTime(22, 15)) << true;
    QTest::newRow("date") << "generated"
                          << "Data" << QVariant(QDate(2026, 3, 21)) << true;
    QTest::newRow("same end time typed again") << "generated"
                                               << "HoraFim" << QVariant(QTime(21, 0)) << false;
    QTest::newRow("no participants") << "open"
                                     << "HoraFim" << QVariant(QTime(22, 15)) << false;
}

void TestMeetingState::scheduleReachesParticipantsOnlyWhenChanged()
{
    QFETCH(QString, state);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, propagated);
    const int meeting = makeState(state);
    QVERIFY(openForm());
    db::Table& t = m_form->meetings();
    t.edit();
    t.setValue(field, value);
    QVERIFY(t.post());
    QCOMPARE(m_dialogs.texts(), propagated ? QStringList{"Dados atualizados na lista de presença!"} : QStringList());
    // For a remark row the stored end time is checked, which must stay unchanged; otherwise the
    // changed field itself.
    for (const Member& m : members()) {
        const QVariant stored = participantValue(*m_db, meeting, m.registro,
                                                 field == QLatin1String("Obs") ? QStringLiteral("HoraFim") : field);
        // Null for members outside the participating ministries, who have no row on this list.
        if (stored.isNull())
            continue; // not on this list
        // Without propagation the row keeps the meeting's original date or its original end time
        // of 21:00.
        QCOMPARE(stored, propagated                       ? value
                         : field == QLatin1String("Data") ? QVariant(QDate(2026, 3, 14))
                                                          : QVariant(QTime(21, 0)));
    }
}

void TestMeetingState::removalBoxChecksTheAdministrator_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("dropAdministrator");
    // Carries the scripted answer, 0 for No and 1 for Yes.
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("fieldsKept");

    const QString notAllowed = QStringLiteral("Você não está autorizado a fazer este procedimento!");
    // Any name other than the administrator's, including the same name in lower case, is refused
    // with the fields left as typed; a missing administrator login or a password one digit off
    // clears them.
    QTest::newRow("another user") << "sacrium"
                                  << "864" << false << -1 << QStringList{notAllowed} << false << true;
    QTest::newRow("name in other case") << "kelma"
                                        << "864" << false << -1 << QStringList{notAllowed} << false << true;
    QTest::newRow("administrator missing")
        << "Kelma"
        << "864" << true << -1 << QStringList{"Usuário não encontrado!"} << false << false;
    QTest::newRow("wrong password") << "Kelma"
                                    << "865" << false << -1 << QStringList{"Senha não confere!"} << false << false;
    QTest::newRow("answered no") << "Kelma"
                                 << "864" << false << 0
                                 << QStringList{"Você está prestes REMOVER esta Reunião, deseja continuar ?"} << false
                                 << false;
    QTest::newRow("removed") << "Kelma"
                             << "864" << false << 1
                             << QStringList{"Você está prestes REMOVER esta Reunião, deseja continuar ?",
                                            "Reunião Removida com Sucesso!"}
                             << true << false;
}

void TestMeetingState::removalBoxChecksTheAdministrator()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, dropAdministrator);
    QFETCH(int, answer);
    QFETCH(bool, removed);
    QFETCH(bool, fieldsKept);
    const int meeting = makeState(QStringLiteral("closed")); // closed meetings can be removed
    // Deleting the administrator's login row makes the name check pass but the lookup fail.
    if (dropAdministrator)
        m_db->remove(QStringLiteral("TbLogin"), db::Filter::eq(QStringLiteral("Usuario"), QStringLiteral("Kelma")));
    QVERIFY(openForm());
    m_form->showRemovalBox();
    auto* box = REQUIRE_CHILD(QWidget, m_form.get(), "remocaoBox");
    QVERIFY(box->isVisible());
    REQUIRE_CHILD(QLineEdit, m_form.get(), "usuarioEdit")->setText(user);
    REQUIRE_CHILD(QLineEdit, m_form.get(), "senhaEdit")->setText(password);
    // A question is queued only for rows that pass the name and password checks.
    if (answer >= 0)
        m_dialogs.queueAnswer(answer == 1);
    REQUIRE_CHILD(QPushButton, m_form.get(), "confirmaRemocaoButton")->click();

    QTEST(m_dialogs.texts(), "transcript");
    QCOMPARE(m_db->count(QStringLiteral("TbReuniao"), db::Filter::eq(QStringLiteral("Cod"), meeting)), removed ? 0 : 1);
    // After removal the meeting's two list rows and its one ministry row remain with CdReuniao 0;
    // before it no row has 0.
    QCOMPARE(m_db->count(QStringLiteral("TbReuPres"), db::Filter::eq(QStringLiteral("CdReuniao"), 0)), removed ? 2 : 0);
    QCOMPARE(m_db->count(QStringLiteral("TbReuMin"), db::Filter::eq(QStringLiteral("CdReuniao"), 0)), removed ? 1 : 0);
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "usuarioEdit")->text(), fieldsKept ? user : QString());
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "senhaEdit")->text(), fieldsKept ? password : QString());
    // The box hides only once the meeting has been removed; every refusal leaves it open.
    QCOMPARE(box->isVisible(), !removed);
}

void TestMeetingState::meetingTableRefusesDeletesWithRows_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("transcript");
    // A generated list blocks the delete through its participants; an open meeting with only a
    // ministry blocks it through that ministry; a meeting with neither is deleted without any
    // message.
    QTest::newRow("participants") << "generated"
                                  << QStringList{
                                         "Este registro não pode ser deletado, existe membros cadastrado no evento!"};
    QTest::newRow("ministries") << "open"
                                << QStringList{
                                       "Existe Ministérios cadastrado no evento, registro não pode ser removido!"};
    QTest::newRow("nothing hangs off it") << "open-empty" << QStringList();
}

void TestMeetingState::meetingTableRefusesDeletesWithRows()
{
    QFETCH(QString, state);
    QFETCH(QStringList, transcript);
    const int meeting = makeState(state);
    QVERIFY(openForm());
    // remove reports whether the record went; a refusal is shown as a dialog of kind "warning".
    const bool deleted = m_form->meetings().remove();
    QCOMPARE(deleted, transcript.isEmpty());
    QCOMPARE(m_dialogs.texts(), transcript);
    if (!transcript.isEmpty())
        QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("warning"));
    QCOMPARE(m_db->count(QStringLiteral("TbReuniao"), db::Filter::eq(QStringLiteral("Cod"), meeting)), deleted ? 0 : 1);
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMeetingState)
#include "tst_meetingstate.moc"
