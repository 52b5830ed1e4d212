#pragma once

#include <QDate>
#include <QString>

class QObject;

namespace db {
class Database;
class DataSet;
} // namespace db

namespace members {

// The member record's own rules, without a window: what the registry, the transfer and the seed data share.
namespace MemberRecord {

// "20 Anos, 2 Meses , 21 Dias", " 5 Meses , 3 Dias", "12 Dias", "0" for a birthday later this month, empty for
// someone born today. The spacing is the registry's own and is kept as it has always been shown.
QString ageText(const QDate& birth, const QDate& today);

// (members listed + 1) followed by the congregation's number in at least three digits: 41 listed in congregation 5
// give 42005 (shown 0000042-005). Assigned once, when the member is added.
qint64 generalCode(int listed, int congregation);

// "MM/DD" of the birth date, as the birthday lists sort it; empty without a date.
QString birthdayText(const QDate& birth);

// The values a new member starts with in a congregation, `listed` members being shown.
void applyNewMemberDefaults(db::DataSet& member, int congregation, int listed, const QDate& today);

// Writes the member's row of the birthday list (creating it when missing) from the member's stored values.
// Called inside the member's own save, so both are written or neither is.
void writeBirthdayRow(db::Database& db, qint64 registro, const QDate& birth, int kind, int congregation);

// Keeps the birthday row with every save of the member data set, in the save's own transaction: when it cannot be
// written the member is not saved either, and what was typed stays pending.
void keepBirthdayRow(db::DataSet& members, const QObject* context);

} // namespace MemberRecord

} // namespace members
