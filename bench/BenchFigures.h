#pragma once

#include "BenchReport.h"
#include "RawEngine.h"
#include "RawStatements.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <memory>

namespace bench {

// Reading figures and the index tool, each measured through our layer and through the raw engine on the same
// database. Targets: the embedded engine's as they were set for it; on the server each within 3x raw libpq.
class BenchFigures {
public:
    BenchFigures(db::Database& db, RawEngine& raw, int repeats, BenchReport& report);

    void filteredLast();    // 1: one congregation without the archive, positioned on its last row
    void gridFirstScreen(); // 2: all members by name, the grid's first screen, and the memory it costs
    void nearest();         // 3: incremental search on the open grid table
    void indexRebuild();    // 5: the index tool's whole run (BenchIndexTool.cpp)

    int bigCongregation() const { return m_bigCongregation; }

private:
    bool onServer() const { return m_raw.isServer(); }

    db::Database& m_db;
    RawEngine& m_raw;
    RawStatements m_sql;
    int m_repeats;
    BenchReport& m_report;
    int m_bigCongregation = 0;
    std::unique_ptr<db::Table> m_grid; // kept open from figure 2 to figure 3
};

} // namespace bench
