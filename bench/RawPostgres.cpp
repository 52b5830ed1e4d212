/*
 * Runs raw statements on PostgreSQL through libpq. The constructor connects from keyword and value
 * pairs. run prepares each distinct SQL text once under a generated name and executes it with
 * values sent as text; rows, keys and write read its result in different shapes. Each PGresult is
 * held by a Result whose deleter calls PQclear, so results are freed on every path, thrown errors
 * included. exec takes the unprepared path for transaction statements.
 */
#include "RawPostgres.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// This deleter lets unique_ptr free results with PQclear.
struct Cleared {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, Cleared>;

} // namespace

RawPostgres::RawPostgres(const std::map<std::string, std::string>& connection)
{
    std::vector<const char*> keys, values;
    // Pairs with an empty value are skipped, leaving those keywords to libpq. Both arrays end in a
    // null pointer, as PQconnectdbParams requires.
    for (const auto& [key, value] : connection)
        if (!value.empty()) {
            keys.push_back(key.c_str());
            values.push_back(value.c_str());
        }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(m_conn);
        // A failed connection object still needs PQfinish. The message is copied first because its
        // text lives inside that object.
        PQfinish(m_conn);
        throw std::runtime_error("libpq: " + message);
    }
    // As the layer opens its connection.
    exec("SET client_min_messages TO warning");
    exec("SET datestyle TO ISO, DMY");
}

RawPostgres::~RawPostgres()
{
    PQfinish(m_conn);
}

std::string RawPostgres::describe() const
{
    const int v = PQserverVersion(m_conn);
    // PQserverVersion packs major and minor into one number, so 160002 prints as "16.2".
    return "PostgreSQL " + std::to_string(v / 10000) + "." + std::to_string(v % 10000) + " through libpq " +
           std::to_string(PQlibVersion() / 10000) + ", socket " + PQhost(m_conn);
}

PGresult* RawPostgres::run(const std::string& sql, const std::vector<RawValue>& binds)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        // Names come from the map's size: the first new text becomes raw0, the next raw1. A text
        // seen before reuses its stored name.
        const std::string name = "raw" + std::to_string(m_statements.size());
        Result prepared(PQprepare(m_conn, name.c_str(), sql.c_str(), 0, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
            throw std::runtime_error(sql + ": " + PQerrorMessage(m_conn));
        it = m_statements.emplace(sql, name).first;
    }
    std::vector<std::string> texts(binds.size());
    std::vector<const char*> values(binds.size(), nullptr);
    // Integers go out as decimal text and strings as they are. Monostate leaves a null pointer,
    // which libpq sends as SQL NULL.
    for (size_t i = 0; i < binds.size(); ++i) {
        if (const auto* n = std::get_if<std::int64_t>(&binds[i]))
            texts[i] = std::to_string(*n);
        else if (const auto* t = std::get_if<std::string>(&binds[i]))
            texts[i] = *t;
        else
            continue;
        values[i] = texts[i].c_str();
    }
    // Null lengths and formats send every parameter as text, and result format 0 asks for text
    // results.
    PGresult* r = PQexecPrepared(m_conn, it->second.c_str(), int(binds.size()), values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        PQclear(r);
        throw std::runtime_error(sql + ": " + PQerrorMessage(m_conn));
    }
    return r;
}

std::vector<RawRow> RawPostgres::rows(const std::string& sql, const std::vector<RawValue>& binds)
{
    const Result r(run(sql, binds));
    const int n = PQntuples(r.get()), columns = PQnfields(r.get());
    std::vector<RawRow> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        RawRow row;
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c)
            row.emplace_back(PQgetvalue(r.get(), i, c), size_t(PQgetlength(r.get(), i, c)));
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<std::int64_t> RawPostgres::keys(const std::string& sql, const std::vector<RawValue>& binds)
{
    const Result r(run(sql, binds));
    const int n = PQntuples(r.get());
    std::vector<std::int64_t> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        out.push_back(std::strtoll(PQgetvalue(r.get(), i, 0), nullptr, 10));
    return out;
}

std::int64_t RawPostgres::write(const std::string& sql, const std::vector<RawValue>& binds)
{
    const Result r(run(sql, binds));
    // With no rows, as when there is no RETURNING, it answers -1. Otherwise it answers the first
    // column of the first row, parsed as a number.
    return PQntuples(r.get()) > 0 ? std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10) : -1;
}

void RawPostgres::exec(const std::string& sql)
{
    const Result r(PQexec(m_conn, sql.c_str()));
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(sql + ": " + PQerrorMessage(m_conn));
}

} // namespace bench
