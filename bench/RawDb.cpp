#include "RawDb.h"

#include "platform/db/Collation.h"

#include <stdexcept>

namespace bench {

static void check(sqlite3* db, int rc, const std::string& what)
{
    // SQLITE_ROW and SQLITE_DONE are normal results of a step, so only other codes count as
    // failures.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

RawStatement::RawStatement(sqlite3* db, const std::string& sql) : m_db(db)
{
    check(db, sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_stmt, nullptr), sql);
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_stmt);
}

RawStatement& RawStatement::bind(int index, std::int64_t value)
{
    check(m_db, sqlite3_bind_int64(m_stmt, index, value), "bind");
    return *this;
}

RawStatement& RawStatement::bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be destroyed before
    // the statement runs.
    check(m_db, sqlite3_bind_text(m_stmt, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

RawStatement& RawStatement::bindNull(int index)
{
    check(m_db, sqlite3_bind_null(m_stmt, index), "bind");
    return *this;
}

bool RawStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    check(m_db, rc, "step");
    return rc == SQLITE_ROW;
}

void RawStatement::reset()
{
    // The reset rewinds the statement and clear_bindings sets every parameter back to NULL, so
    // each reuse must bind again.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::string RawStatement::text(int column) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A NULL column yields a null pointer and is returned as an empty string. The length comes
    // from column_bytes, so embedded zero bytes are kept.
    return p ? std::string(p, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

RawDb::RawDb(const std::string& path)
{
    // Only READWRITE is passed, without CREATE, so the file must already exist.
    check(m_db, sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr), "open " + path);
    if (!db::Collation::registerOn(m_db))
        throw std::runtime_error("collation");
    // A call waits up to 10,000 ms for another connection's lock before failing with busy.
    sqlite3_busy_timeout(m_db, 10000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=OFF");
}

RawDb::~RawDb()
{
    // close_v2 defers the actual close while statements remain unfinalized.
    sqlite3_close_v2(m_db);
}

void RawDb::exec(const std::string& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = sql + ": " + (error ? error : "?");
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::vector<std::string> RawDb::strings(const std::string& sql, const std::string& bound)
{
    RawStatement s(m_db, sql);
    s.bind(1, bound);
    std::vector<std::string> out;
    while (s.step())
        out.push_back(s.text(0));
    return out;
}

} // namespace bench
