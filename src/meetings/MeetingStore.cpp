/*
 * Keeps a meeting's records in TbReuniao, its attendance rows in TbReuPres and its ministry rows
 * in TbReuMin. generateList fills the attendance list from active members of the meeting's
 * ministries, reusing free participant rows (CdReuniao 0) before adding new ones, while
 * releaseList, releaseMinistries and removeMeeting hand rows back by blanking them rather than
 * deleting them. The meeting's Lista and Fecha flags give its state; generateList, releaseList,
 * releaseMinistries and propagateSchedule first throw DbError when Fecha is set. The multi-step
 * changes each run inside one database.transaction call.
 */
#include "MeetingStore.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowInserter.h"

namespace meetings {

namespace {

const QString Meetings = QStringLiteral("TbReuniao");
const QString Participants = QStringLiteral("TbReuPres");
const QString Ministries = QStringLiteral("TbReuMin");

// ofMeeting(0) selects the free participant rows.
db::Filter ofMeeting(int meeting)
{
    return db::Filter::eq(QStringLiteral("CdReuniao"), meeting);
}

// A released participant keeps only its number; CdReuniao 0 marks it free for the next list.
QVariantMap releasedParticipant()
{
    QVariantMap v;
    v.insert(QStringLiteral("CdReuniao"), 0);
    // Every other field is nulled so no member, ministry, schedule or control is left on a free
    // row; Cod is not in the map, so the row keeps its number.
    for (const char* f : {"CdIgreja", "CdMem", "CdAss", "CdMin", "Data", "HoraIni", "HoraFim", "CdControle", "Obs"})
        v.insert(QString::fromLatin1(f), QVariant());
    return v;
}

// Values of the first selected field for each row, in the query's order; an empty list when
// nothing matches.
QVariantList column(db::Database& database, const db::QueryDef& def)
{
    db::Query q(database);
    q.setDefinition(def);
    q.open();
    QVariantList out;
    out.reserve(q.recordCount());
    for (int row = 0; row < q.recordCount(); ++row)
        out.append(q.valueAt(row, def.select.first()));
    return out;
}

// Progress is reported only at the start and the end because one update does all the work, e.g.
// 120 rows give (0, 120) then (120, 120); the return value is the update's own count.
int release(db::Database& database, int meeting, const MeetingStore::Progress& progress)
{
    const int total = int(database.count(Participants, ofMeeting(meeting)));
    if (progress)
        progress(0, total);
    // One statement: the rows are many and each gets the same values.
    const int done = database.update(Participants, ofMeeting(meeting), releasedParticipant());
    if (progress)
        progress(total, total);
    return done;
}

// Ministry rows are freed the same way, keeping their numbers with CdReuniao 0 and no ministry.
void releaseMinistryRows(db::Database& database, int meeting)
{
    database.update(Ministries, ofMeeting(meeting),
                    {{QStringLiteral("CdReuniao"), 0}, {QStringLiteral("CdMinis"), QVariant()}});
}

// The last word below the screens: whatever path asks, a closed meeting's rows stay as they are.
void requireNotClosed(db::Database& database, int meeting)
{
    // The refusal text travels as the error message, so callers can show it as is.
    if (MeetingStore::isClosed(database, meeting))
        throw db::DbError(MeetingStore::closedRefusal());
}

} // namespace

QString MeetingStore::closedRefusal()
{
    return QStringLiteral("Você já Fechou está reunião, não é mais possível fazer alterações!");
}

// Fecha wins over Lista: a closed meeting whose list was generated still reports Closed.
MeetingState MeetingFacts::state() const
{
    if (fecha)
        return MeetingState::Closed;
    return lista ? MeetingState::ListGenerated : MeetingState::Open;
}

// When the meeting row is missing, exists is false and lista and fecha keep their defaults, yet
// the participant and ministry counts are still read for that code.
MeetingFacts MeetingStore::facts(db::Database& database, int meeting)
{
    MeetingFacts f;
    f.cod = meeting;
    db::Query q(database);
    q.setDefinition({.from = Meetings,
                     .select = {QStringLiteral("Lista"), QStringLiteral("Fecha")},
                     .where = db::Filter::eq(QStringLiteral("Cod"), meeting)});
    q.open();
    f.exists = !q.isEmpty();
    if (f.exists) {
        f.lista = q.asBool(QStringLiteral("Lista"));
        f.fecha = q.asBool(QStringLiteral("Fecha"));
    }
    f.participants = database.count(Participants, ofMeeting(meeting));
    f.ministries = database.count(Ministries, ofMeeting(meeting));
    return f;
}

bool MeetingStore::isClosed(db::Database& database, const QVariant& meeting)
{
    // A null or zero code means no meeting, so it is never closed and no lookup is made.
    if (meeting.isNull() || meeting.toInt() == 0)
        return false;
    return database.lookup(Meetings, QStringLiteral("Cod"), meeting, QStringLiteral("Fecha")).toBool();
}

int MeetingStore::lastMeeting(db::Database& database)
{
    // The single Cod the ordering puts first, or 0 when there are no meetings.
    const QVariantList last = column(
        database,
        {.from = Meetings, .select = {QStringLiteral("Cod")}, .order = {{QStringLiteral("Cod"), true}}, .limit = 1});
    return last.isEmpty() ? 0 : last.first().toInt();
}

// Inside one transaction: refuses a closed meeting, reads its ministries and schedule, selects the
// active members of those ministries by name and registration, writes one row per member starting
// Absent, and sets Lista. Returns the number of rows written, e.g. 50 members with 30 free rows
// give 30 rows reused under their numbers plus 20 new rows, and 50.
int MeetingStore::generateList(db::Database& database, int meeting, const Progress& progress)
{
    int written = 0;
    database.transaction([&] {
        requireNotClosed(database, meeting);
        const QVariantList ministries =
            column(database, {.from = Ministries, .select = {QStringLiteral("CdMinis")}, .where = ofMeeting(meeting)});
        db::Query schedule(database);
        schedule.setDefinition(
            {.from = Meetings,
             .select = {QStringLiteral("Data"), QStringLiteral("HoraIni"), QStringLiteral("HoraFim")},
             .where = db::Filter::eq(QStringLiteral("Cod"), meeting)});
        schedule.open();
        const QVariant date = schedule.value(QStringLiteral("Data"));
        const QVariant start = schedule.value(QStringLiteral("HoraIni"));
        const QVariant end = schedule.value(QStringLiteral("HoraFim"));

        db::Query members(database);
        // With no ministries the members query is never opened, so isActive() is false, total is 0
        // and no rows are written, though Lista is still set.
        if (!ministries.isEmpty()) {
            members.setDefinition(
                {.from = QStringLiteral("TbCad"),
                 .select = {QStringLiteral("Registro"), QStringLiteral("CodIgr"), QStringLiteral("CdMin")},
                 .where = db::Filter::eq(QStringLiteral("Ativo"), true) &&
                          db::Filter::in(QStringLiteral("CdMin"), ministries),
                 .order = {{QStringLiteral("Nome")}, {QStringLiteral("Registro")}}});
            members.open();
        }
        const int total = members.isActive() ? members.recordCount() : 0;
        // The limit takes no more free rows than there are members, and none when there are no
        // members.
        const QVariantList freeRows = total == 0 ? QVariantList()
                                                 : column(database, {.from = Participants,
                                                                     .select = {QStringLiteral("Cod")},
                                                                     .where = ofMeeting(0),
                                                                     .order = {{QStringLiteral("Cod")}},
                                                                     .limit = total});
        const QStringList fields{QStringLiteral("CdReuniao"), QStringLiteral("CdIgreja"),  QStringLiteral("CdMem"),
                                 QStringLiteral("CdMin"),     QStringLiteral("Data"),      QStringLiteral("HoraIni"),
                                 QStringLiteral("HoraFim"),   QStringLiteral("CdControle")};
        // The free rows taken are the first ones by number, so they are exactly the free rows up to the last taken.
        // They are written again whole under their own numbers, in one batch like the new rows.
        const int reused = int(freeRows.size());
        // The taken rows are removed first so the batch can insert them again under the same Cod.
        if (reused > 0)
            database.remove(Participants, ofMeeting(0) && db::Filter::between(QStringLiteral("Cod"), freeRows.first(),
                                                                              freeRows.last()));
        if (progress)
            progress(0, total);
        // Values follow fields: the member's CodIgr goes to CdIgreja and Registro to CdMem, and
        // every row starts with the Absent control.
        const auto rowValues = [&](int row) {
            return QVariantList{meeting,
                                members.valueAt(row, QStringLiteral("CodIgr")),
                                members.valueAt(row, QStringLiteral("Registro")),
                                members.valueAt(row, QStringLiteral("CdMin")),
                                date,
                                start,
                                end,
                                int(Absent)};
        };
        // Writes rows in the half-open range [from, to); an empty range returns before an inserter
        // is made. freeRows is indexed only for rows below reused, and progress counts on across
        // both batches, so with 30 reused of 50 the new batch reports 31 to 50.
        const auto writeRows = [&](int from, int to, bool ownNumbers) {
            if (from >= to)
                return;
            db::RowInserter inserter(database, Participants,
                                     ownNumbers ? QStringList{QStringLiteral("Cod")} + fields : fields);
            for (int row = from; row < to; ++row) {
                inserter.insert(ownNumbers ? QVariantList{freeRows[row]} + rowValues(row) : rowValues(row));
                if (progress)
                    progress(row + 1, total);
            }
            inserter.finish();
        };
        writeRows(0, reused, true);
        writeRows(reused, total, false);
        // Lista is set only after both batches succeed inside the transaction.
        database.update(Meetings, db::Filter::eq(QStringLiteral("Cod"), meeting), {{QStringLiteral("Lista"), true}});
        written = total;
    });
    return written;
}

// Frees the participant rows but keeps the ministry rows, then clears Lista so the list can be
// generated again.
int MeetingStore::releaseList(db::Database& database, int meeting, const Progress& progress)
{
    int done = 0;
    database.transaction([&] {
        requireNotClosed(database, meeting);
        done = release(database, meeting, progress);
        database.update(Meetings, db::Filter::eq(QStringLiteral("Cod"), meeting), {{QStringLiteral("Lista"), false}});
    });
    return done;
}

// Like releaseList, but also frees the meeting's ministry rows.
int MeetingStore::releaseMinistries(db::Database& database, int meeting, const Progress& progress)
{
    int done = 0;
    database.transaction([&] {
        requireNotClosed(database, meeting);
        done = release(database, meeting, progress);
        releaseMinistryRows(database, meeting);
        database.update(Meetings, db::Filter::eq(QStringLiteral("Cod"), meeting), {{QStringLiteral("Lista"), false}});
    });
    return done;
}

// Runs outside a transaction as a single update; an invalid date or time is stored as null.
// Returns the number of participant rows changed.
int MeetingStore::propagateSchedule(db::Database& database, int meeting, const QDate& date, const QTime& start,
                                    const QTime& end)
{
    requireNotClosed(database, meeting);
    return database.update(Participants, ofMeeting(meeting),
                           {{QStringLiteral("Data"), date.isValid() ? QVariant(date) : QVariant()},
                            {QStringLiteral("HoraIni"), start.isValid() ? QVariant(start) : QVariant()},
                            {QStringLiteral("HoraFim"), end.isValid() ? QVariant(end) : QVariant()}});
}

void MeetingStore::removeMeeting(db::Database& database, int meeting)
{
    // Participant and ministry rows are freed before the meeting row is removed, so no row keeps
    // the removed code; no progress is reported.
    database.transaction([&] {
        release(database, meeting, {});
        releaseMinistryRows(database, meeting);
        database.remove(Meetings, db::Filter::eq(QStringLiteral("Cod"), meeting));
    });
}

void MeetingStore::closeMeeting(db::Database& database, int meeting)
{
    // Sets only Fecha; afterwards requireNotClosed refuses generating, releasing and schedule
    // changes for this meeting.
    database.update(Meetings, db::Filter::eq(QStringLiteral("Cod"), meeting), {{QStringLiteral("Fecha"), true}});
}

// A 13-character entry drops its last character before parsing, so "0000000012345" gives 1234; any
// other length is parsed whole, "42" gives 42, and text that is not a number gives -1.
qint64 MeetingStore::memberNumberFromCode(const QString& entry)
{
    const QString digits = entry.size() == 13 ? entry.left(12) : entry;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok ? number : -1;
}

} // namespace meetings
