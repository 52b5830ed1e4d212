#pragma once

#include "BenchReport.h"
#include "RawDb.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <memory>

namespace bench
{

// The five figures, each measured through our layer and through raw SQLite on the same file.
class BenchFigures
{
public:
    BenchFigures(db::Database& db, RawDb& raw, int repeats, BenchReport& report);

    void filteredLast();    // 1: one congregation without the archive, positioned on its last row
    void gridFirstScreen(); // 2: all members by name, the grid's first screen, and the memory it costs
    void nearest();         // 3: incremental search on the open grid table
    void posts();           // 4: one member posted and durable
    void indexRebuild();    // 5: the index tool's whole run

private:
    db::Database& m_db;
    RawDb& m_raw;
    int m_repeats;
    BenchReport& m_report;
    int m_bigCongregation = 0;
    std::unique_ptr<db::Table> m_grid; // kept open from figure 2 to figure 3
};

} // namespace bench
