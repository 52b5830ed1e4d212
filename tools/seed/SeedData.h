#pragma once

#include <QtGlobal>

namespace db
{
class Database;
}

namespace seed
{

struct SeedOptions {
    int members = 2000;
    int congregations = 8;
    quint32 seed = 1;
};

// Fills a register that has no members yet with invented, plausible Brazilian data: code tables, congregations
// with their leaders, members of every kind with their birthday rows and ministry participations. The same
// options always give the same rows. Everything is written in one transaction; on any error (a register that
// already has members, options out of range) nothing is written and db::DbError says why.
void seedDatabase(db::Database& db, const SeedOptions& options);

} // namespace seed
