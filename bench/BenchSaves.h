#pragma once

#include "BenchReport.h"
#include "RawEngine.h"
#include "RawStatements.h"

#include "platform/db/Database.h"

namespace bench {

// Saves, which are whole or nothing: what a post costs, the transaction around a post with its hooks, and a batch.
// Raw runs the same inserts, every column the layer writes, in a transaction of its own.
class BenchSaves {
public:
    BenchSaves(db::Database& db, RawEngine& raw, int congregation, BenchReport& report)
        : m_db(db), m_raw(raw), m_sql(raw, db.dialect()), m_congregation(congregation), m_report(report)
    {}

    void posts();              // 4: one member posted and durable
    void memberWithBirthday(); // 6: a member with its hooks and birthday row, one transaction
    void batch();              // 7: 5,000 rows in one transaction

private:
    double ratioTarget(double embedded) const { return m_raw.isServer() ? 3 : embedded; }

    db::Database& m_db;
    RawEngine& m_raw;
    RawStatements m_sql;
    int m_congregation;
    BenchReport& m_report;
};

} // namespace bench
