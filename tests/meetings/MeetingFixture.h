#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariantMap>

namespace db {
class Database;
}

// A small register for the meeting tests: three ministries, two congregations, members active and not, a theme.
namespace meetingtest {

constexpr int Louvor = 41, Diaconia = 42, Jovens = 43;
constexpr int Sede = 7, Vila = 9;

struct Member {
    int registro;
    QString nome;
    int congregation;
    int ministry;
    bool active;
    int cdAss = 0;
};

// The members every test starts with, by number.
QVector<Member> members();
void addRegister(db::Database& db);
int addTheme(db::Database& db, const QString& tema = QStringLiteral("Santa Ceia & Vigília"));
// A meeting on 14/03/2026 from 19:30 to 21:00 with the given participating ministries, in that order.
int addMeeting(db::Database& db, const QList<int>& ministries, const QVariantMap& extra = {});
// The participant rows of a meeting, in list order, as "CdMem:CdControle".
QStringList attendance(db::Database& db, int meeting);
QVariant participantValue(db::Database& db, int meeting, int member, const QString& field);

} // namespace meetingtest
