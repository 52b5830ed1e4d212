/*
 * Installs data-set hooks that enforce the meeting rules on any table handed in: guardMeetings on
 * the meeting table, and guardDetails on the participant and ministry detail tables. Each refusal
 * shows a message and throws db::Abort to stop the pending insert, post or delete. The schedule
 * check is split across a before-post hook and an after-post hook, which share state through
 * shared pointers captured by both lambdas. A state-changed handler announces a propagation only
 * once the table is back in browse.
 */
#include "MeetingGuards.h"

#include "MeetingStore.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"

#include <QObject>

#include <memory>

namespace meetings {

namespace {

const QString Cod = QStringLiteral("Cod");

// Compared as a whole, so a change to any one of date, start or end counts as a changed schedule.
struct Schedule {
    QVariant date, start, end;
    bool operator==(const Schedule&) const = default;
};

// Looks the meeting up again in TbReuniao by the row's Cod, giving the values as stored rather
// than as typed.
Schedule storedSchedule(db::DataSet& ds)
{
    db::Database& database = ds.database();
    const QVariant key = ds.value(Cod);
    const QString table = QStringLiteral("TbReuniao");
    return {database.lookup(table, Cod, key, QStringLiteral("Data")),
            database.lookup(table, Cod, key, QStringLiteral("HoraIni")),
            database.lookup(table, Cod, key, QStringLiteral("HoraFim"))};
}

Schedule typedSchedule(db::DataSet& ds)
{
    return {ds.value(QStringLiteral("Data")), ds.value(QStringLiteral("HoraIni")), ds.value(QStringLiteral("HoraFim"))};
}

void refuseClosed(bool cancelRow)
{
    ui::dialogs().information(MeetingStore::closedRefusal());
    throw db::Abort{cancelRow};
}

// The meeting a detail row belongs to as stored, and as it is about to be written.
bool detailOfClosedMeeting(db::DataSet& ds)
{
    db::Database& database = ds.database();
    // The meeting the row now names is checked first. For an edited row, the meeting it was stored
    // under is checked as well, so moving a detail out of a closed meeting is also refused.
    if (MeetingStore::isClosed(database, ds.value(QStringLiteral("CdReuniao"))))
        return true;
    // A new row has no stored version to look up.
    if (ds.state() == db::DataSet::State::Insert)
        return false;
    const QVariant stored =
        database.lookup(static_cast<db::Table&>(ds).def().name, Cod, ds.value(Cod), QStringLiteral("CdReuniao"));
    return MeetingStore::isClosed(database, stored);
}

} // namespace

void MeetingGuards::guardMeetings(db::Table& meetings, const QObject* context)
{
    meetings.onNewRecord(context, [](db::DataSet& ds) {
        // A last meeting whose list was never set at all lets the new one through.
        db::Database& database = ds.database();
        // A zero last meeting skips the lookup altogether.
        const int last = MeetingStore::lastMeeting(database);
        const QVariant lista =
            last ? database.lookup(QStringLiteral("TbReuniao"), Cod, last, QStringLiteral("Lista")) : QVariant();
        if (!lista.isNull() && !lista.toBool()) {
            ui::dialogs().information(
                QStringLiteral("Você precisa de lançar os participantes da última reunião antes de continuar!"));
            throw db::Abort();
        }
        // Each new meeting starts with Lista false, so the next new meeting is blocked until this
        // one's list is recorded.
        ds.setValue(QStringLiteral("Lista"), false);
    });

    // Entering edit on a closed meeting is cancelled at once, before anything is typed.
    QObject::connect(&meetings, &db::DataSet::stateChanged, context, [&meetings](db::DataSet::State state) {
        if (state == db::DataSet::State::Edit && MeetingStore::isClosed(meetings.database(), meetings.value(Cod))) {
            ui::dialogs().information(MeetingStore::closedRefusal());
            meetings.cancel();
        }
    });

    // Read in the save's transaction before the write, compared after it.
    auto before = std::make_shared<Schedule>();
    auto propagated = std::make_shared<bool>(false);
    // The flag is reset at every post so that a stale propagation is never announced. Inserts skip
    // both checks, and the stored schedule is captured only for edits.
    meetings.onBeforePost(context, [before, propagated](db::DataSet& ds) {
        *propagated = false;
        if (ds.state() != db::DataSet::State::Edit)
            return;
        if (MeetingStore::isClosed(ds.database(), ds.value(Cod)))
            refuseClosed(true);
        *before = storedSchedule(ds);
    });
    meetings.onAfterPost(context, [before, propagated](db::DataSet& ds) {
        // Compares the typed values with those read before the write. Only a real change calls
        // propagateSchedule, and propagated becomes true only when that call reports at least one
        // row.
        if (ds.state() != db::DataSet::State::Edit || typedSchedule(ds) == *before)
            return;
        const int meeting = ds.value(Cod).toInt();
        *propagated = MeetingStore::propagateSchedule(ds.database(), meeting, ds.asDate(QStringLiteral("Data")),
                                                      ds.asTime(QStringLiteral("HoraIni")),
                                                      ds.asTime(QStringLiteral("HoraFim"))) > 0;
    });
    // Shows the notice once, after the post has finished and the table is back in browse, then
    // clears the flag.
    QObject::connect(&meetings, &db::DataSet::stateChanged, context, [propagated](db::DataSet::State state) {
        if (state == db::DataSet::State::Browse && *propagated) {
            *propagated = false;
            ui::dialogs().information(QStringLiteral("Dados atualizados na lista de presença!"));
        }
    });

    // Participants are checked before ministries, so a meeting with both reports only the
    // participants.
    meetings.onBeforeDelete(context, [](db::DataSet& ds) {
        const MeetingFacts facts = MeetingStore::facts(ds.database(), ds.value(Cod).toInt());
        if (facts.participants > 0) {
            ui::dialogs().warning(
                QStringLiteral("Este registro não pode ser deletado, existe membros cadastrado no evento!"));
            throw db::Abort();
        }
        if (facts.ministries > 0) {
            ui::dialogs().warning(
                QStringLiteral("Existe Ministérios cadastrado no evento, registro não pode ser removido!"));
            throw db::Abort();
        }
    });
}

void MeetingGuards::guardDetails(db::Table& details, const QObject* context)
{
    // A refused post passes true to the Abort and a refused delete passes false.
    details.onBeforePost(context, [](db::DataSet& ds) {
        if (detailOfClosedMeeting(ds))
            refuseClosed(true);
    });
    details.onBeforeDelete(context, [](db::DataSet& ds) {
        if (detailOfClosedMeeting(ds))
            refuseClosed(false);
    });
}

} // namespace meetings
