#pragma once

class QObject;

namespace db {
class Table;
}

namespace meetings {

// The rules every data set over the meeting tables carries, whichever screen opened it. Each reads the stored rows
// afresh, so a meeting another program closed meanwhile is refused as well. The hooks go with `context`.
class MeetingGuards {
public:
    // A new meeting waits until the last one has its list; a closed meeting is never edited; a changed date or time
    // reaches the participants; a meeting with participants or ministries is not deleted here.
    static void guardMeetings(db::Table& meetings, const QObject* context);
    // Participants and participating ministries of a closed meeting are neither saved nor deleted.
    static void guardDetails(db::Table& details, const QObject* context);
};

} // namespace meetings
