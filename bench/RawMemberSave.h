#pragma once

#include "RawEngine.h"
#include "RawStatements.h"

#include "platform/db/Database.h"

#include <QDate>

namespace bench {

// The yardstick of a member's save: the member and its birthday row, every column the layer writes, in one
// transaction of their own, straight through the engine.
class RawMemberSave {
public:
    RawMemberSave(db::Database& db, RawEngine& raw, const RawStatements& sql);

    // Milliseconds to save an active member of `congregation` born on `birth`, durable.
    double timed(const QString& name, int congregation, const QDate& birth);

private:
    RawEngine& m_raw;
    const RawStatements& m_sql;
    const db::TableDef& m_memberDef;
    const db::TableDef& m_birthdayDef;
    const QStringList m_memberFields;
    const QStringList m_birthdayFields;
    const std::string m_memberSql;
    const std::string m_birthdaySql;
};

} // namespace bench
