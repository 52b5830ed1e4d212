#pragma once

#include "BenchReport.h"
#include "RawDb.h"

#include "platform/db/Database.h"

namespace bench {

// Saves that are whole or nothing: what the transaction around a post costs, and what a batch costs.
class BenchSaves {
public:
    BenchSaves(db::Database& db, RawDb& raw, BenchReport& report) : m_db(db), m_raw(raw), m_report(report) {}

    void memberWithBirthday(); // 6: a member with its hooks and birthday row, one transaction
    void batch();              // 7: 5,000 rows in one transaction

private:
    db::Database& m_db;
    RawDb& m_raw;
    BenchReport& m_report;
};

} // namespace bench
