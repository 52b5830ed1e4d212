#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>

namespace db {
class Database;
}

namespace meetings {

// Presence codes of a participant.
enum Presence { Present = 1, Justified = 2, Absent = 3 };

// Where a meeting stands: open, its attendance list generated, or closed for good.
enum class MeetingState { Open, ListGenerated, Closed };

struct MeetingFacts {
    int cod = 0;
    bool exists = false;
    bool lista = false;
    bool fecha = false;
    qint64 participants = 0;
    qint64 ministries = 0;
    MeetingState state() const;
};

// The meeting's stored rows and the batch work on them. Every batch runs in one transaction: it is written whole or
// not at all, and refused with closedRefusal() for a closed meeting. Nothing here asks or tells the user.
class MeetingStore {
public:
    // Called with the rows visited so far and the rows to visit.
    using Progress = std::function<void(int done, int total)>;

    // What refuses any change to a closed meeting.
    static QString closedRefusal();

    static MeetingFacts facts(db::Database& db, int meeting); // read afresh
    static bool isClosed(db::Database& db, const QVariant& meeting);
    // The meeting with the highest number; 0 for an empty register.
    static int lastMeeting(db::Database& db);

    // One row per active member of the participating ministries, by name, reusing released rows first (lowest
    // number first), each absent; then the list is marked generated. Returns the rows written.
    static int generateList(db::Database& db, int meeting, const Progress& progress = {});
    // Releases the meeting's participants (number 0, every other field emptied) and marks the list not generated.
    static int releaseList(db::Database& db, int meeting, const Progress& progress = {});
    // Releases the participants and the participating ministries; the list is no longer generated.
    static int releaseMinistries(db::Database& db, int meeting, const Progress& progress = {});
    // Gives every participant the meeting's date and times; returns the rows rewritten.
    static int propagateSchedule(db::Database& db, int meeting, const QDate& date, const QTime& start,
                                 const QTime& end);
    // Releases what hangs off the meeting, then deletes it.
    static void removeMeeting(db::Database& db, int meeting);
    static void closeMeeting(db::Database& db, int meeting);

    // The member number a typed or scanned code stands for: thirteen characters are a card's EAN-13, whose first
    // twelve hold the number (the last is the check digit); any other length is the number itself.
    static qint64 memberNumberFromCode(const QString& entry);
};

} // namespace meetings
