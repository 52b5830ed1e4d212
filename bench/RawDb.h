#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench
{

// The same work done straight on the SQLite C API, as the yardstick for our layer.
class RawStatement
{
public:
    RawStatement(sqlite3* db, const std::string& sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    RawStatement& bind(int index, std::int64_t value);
    RawStatement& bind(int index, const std::string& text);
    RawStatement& bindNull(int index);
    bool step(); // true while a row is there
    void reset();
    int columns() const { return sqlite3_column_count(m_stmt); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    std::string text(int column) const;
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class RawDb
{
public:
    // Opens like our layer does: the Portuguese collation, WAL, synchronous=FULL, a busy timeout.
    explicit RawDb(const std::string& path);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const std::string& sql);
    std::vector<std::string> strings(const std::string& sql, const std::string& bound);

private:
    sqlite3* m_db = nullptr;
};

} // namespace bench
