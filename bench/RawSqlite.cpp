#include "RawSqlite.h"

#include "platform/db/Collation.h"

#include <stdexcept>

namespace bench {

namespace {

void check(sqlite3* db, int rc, const std::string& what)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

} // namespace

// Builds a comma-separated list of placeholders; with from 2 and count 3 on the server dialect it
// gives "$2,$3,$4". A count of 0 gives an empty string.
std::string placeholders(const RawEngine& engine, int from, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + engine.placeholder(from + i);
    return out;
}

RawSqlite::RawSqlite(const std::string& path)
{
    check(m_db, sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr), "open " + path);
    if (!db::Collation::registerOn(m_db))
        throw std::runtime_error("collation");
    sqlite3_busy_timeout(m_db, 10000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=OFF");
    // A negative cache_size is in KiB, so -65536 asks for about 64 MiB of page cache.
    exec("PRAGMA cache_size=-65536");
}

RawSqlite::~RawSqlite()
{
    for (auto& [sql, s] : m_statements)
        sqlite3_finalize(s);
    sqlite3_close_v2(m_db);
}

std::string RawSqlite::describe() const
{
    return std::string("SQLite ") + sqlite3_libversion();
}

sqlite3_stmt* RawSqlite::bound(const std::string& sql, const std::vector<RawValue>& binds)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        sqlite3_stmt* s = nullptr;
        check(m_db, sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &s, nullptr), sql);
        it = m_statements.emplace(sql, s).first;
    }
    sqlite3_stmt* s = it->second;
    // The kept statement is reset before binding, since an earlier call may have left it mid-run
    // or at its end.
    sqlite3_reset(s);
    for (size_t i = 0; i < binds.size(); ++i) {
        // SQLite parameters are 1-based, so binds[0] goes to parameter 1.
        const int at = int(i) + 1;
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<std::int64_t>(&binds[i]))
            rc = sqlite3_bind_int64(s, at, *n);
        else if (const auto* t = std::get_if<std::string>(&binds[i]))
            rc = sqlite3_bind_text(s, at, t->c_str(), int(t->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(s, at);
        check(m_db, rc, "bind");
    }
    return s;
}

bool RawSqlite::step(sqlite3_stmt* s)
{
    const int rc = sqlite3_step(s);
    check(m_db, rc, "step");
    return rc == SQLITE_ROW;
}

std::vector<RawRow> RawSqlite::rows(const std::string& sql, const std::vector<RawValue>& binds)
{
    sqlite3_stmt* s = bound(sql, binds);
    std::vector<RawRow> out;
    const int columns = sqlite3_column_count(s);
    while (step(s)) {
        RawRow row;
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            row.emplace_back(p ? std::string(p, size_t(sqlite3_column_bytes(s, c))) : std::string());
        }
        out.push_back(std::move(row));
    }
    sqlite3_reset(s);
    return out;
}

std::vector<std::int64_t> RawSqlite::keys(const std::string& sql, const std::vector<RawValue>& binds)
{
    sqlite3_stmt* s = bound(sql, binds);
    std::vector<std::int64_t> out;
    while (step(s))
        out.push_back(sqlite3_column_int64(s, 0));
    sqlite3_reset(s);
    return out;
}

std::int64_t RawSqlite::write(const std::string& sql, const std::vector<RawValue>& binds)
{
    sqlite3_stmt* s = bound(sql, binds);
    // Steps until done and ignores any rows produced, so the whole statement runs.
    while (step(s)) {
    }
    sqlite3_reset(s);
    // The answer is the connection's last inserted rowid. After a statement that inserts nothing,
    // it still reports the most recent earlier insert.
    return sqlite3_last_insert_rowid(m_db);
}

void RawSqlite::exec(const std::string& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = sql + ": " + (error ? error : "?");
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

} // namespace bench
