#pragma once

#include <QString>

class QObject;

namespace db {
class Table;
}

namespace meetings {

// How the meeting screens open their tables: the names they show through lookups, and the rules they carry.
class MeetingTables {
public:
    // The participants of `meeting` (or of the master's current meeting when linked), in list order, with the
    // member's name and photo, the ministry, the congregation and the presence code's name.
    static void prepareParticipants(db::Table& participants, const QObject* context);
    static void prepareMinistries(db::Table& ministries, const QObject* context);
    static void prepareMeetings(db::Table& meetings, const QObject* context);
};

} // namespace meetings
