/*
 * A SQLite engine for the raw benchmark baseline. It answers RawEngine's dialect questions inline:
 * `?` places, no null-ordering suffix, BEGIN IMMEDIATE for writes. It runs every statement on one
 * connection through bound() and step().
 */
#pragma once

#include "RawEngine.h"

#include <sqlite3.h>

#include <map>

namespace bench {

// The yardstick on an embedded database file.
class RawSqlite : public RawEngine {
public:
    // Opens like our layer does: the Portuguese collation, WAL, synchronous=FULL, a busy timeout.
    explicit RawSqlite(const std::string& path);
    ~RawSqlite() override;
    RawSqlite(const RawSqlite&) = delete;
    // The object holds a raw connection handle and statement pointers, so copying is deleted to
    // keep a single holder of them.
    RawSqlite& operator=(const RawSqlite&) = delete;

    std::string describe() const override;
    bool isServer() const override { return false; }
    std::string placeholder(int) const override { return "?"; }
    // Empty because SQLite already sorts NULLs first in an ascending order, which is what the
    // server needs spelled out.
    std::string nullsFirst() const override { return {}; }
    // IMMEDIATE takes SQLite's write lock at BEGIN, so a competing writer waits there (up to the
    // busy timeout) rather than failing partway through the transaction.
    std::string beginWrite() const override { return "BEGIN IMMEDIATE"; }

    std::vector<RawRow> rows(const std::string& sql, const std::vector<RawValue>& binds) override;
    std::vector<std::int64_t> keys(const std::string& sql, const std::vector<RawValue>& binds) override;
    std::int64_t write(const std::string& sql, const std::vector<RawValue>& binds) override;
    void exec(const std::string& sql) override;

private:
    sqlite3_stmt* bound(const std::string& sql, const std::vector<RawValue>& binds);
    bool step(sqlite3_stmt* s);

    sqlite3* m_db = nullptr;
    // Prepared statements keyed by their exact SQL text.
    std::map<std::string, sqlite3_stmt*> m_statements;
};

} // namespace bench
