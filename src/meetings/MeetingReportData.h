#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace db {
class Database;
}

namespace meetings {

// One meeting and its attendance list as the reports read them: names resolved, participants in list order.
struct MeetingReportData {
    struct Participant {
        int cod = 0;
        int congregation = 0; // CdIgreja
        QString congregationName;
        int member = 0; // CdMem
        QString name;
        int ministry = 0; // CdMin; 0 when none
        QString ministryName;
        int presence = 0; // CdControle
        QString obs;
    };
    struct Ministry {
        int code = 0;
        QString name;
    };

    int cod = 0;
    QString theme;
    QString objetivo;
    QDate date;
    QTime start, end;
    QVector<Ministry> ministries; // the meeting's participating ministries, in the order they were added
    QVector<Participant> participants;

    static MeetingReportData load(db::Database& db, int meeting);

    // The distinct congregations and ministries of the participants, ascending (a ministry only when some
    // participant has one).
    QVector<int> congregations() const;
    QVector<int> participantMinistries() const;
    QString congregationName(int congregation) const;
    QString ministryName(int ministry) const;
    // Participants matching the filters; 0 for a filter means any. presence 0 counts every row.
    int count(int presence, int congregation = 0, int ministry = 0) const;
};

} // namespace meetings
