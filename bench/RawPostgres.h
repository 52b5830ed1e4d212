#pragma once

#include "RawEngine.h"

#include <libpq-fe.h>

#include <map>

namespace bench {

// The yardstick on a PostgreSQL server, through libpq: named prepared statements, values sent as text.
class RawPostgres : public RawEngine {
public:
    // libpq connection keywords (host, port, dbname, user); empty values are left to libpq's defaults.
    explicit RawPostgres(const std::map<std::string, std::string>& connection);
    ~RawPostgres() override;
    RawPostgres(const RawPostgres&) = delete;
    RawPostgres& operator=(const RawPostgres&) = delete;

    std::string describe() const override;
    bool isServer() const override { return true; }
    std::string placeholder(int n) const override { return "$" + std::to_string(n); }
    std::string nullsFirst() const override { return " NULLS FIRST"; }
    std::string beginWrite() const override { return "BEGIN"; }

    std::vector<RawRow> rows(const std::string& sql, const std::vector<RawValue>& binds) override;
    std::vector<std::int64_t> keys(const std::string& sql, const std::vector<RawValue>& binds) override;
    std::int64_t write(const std::string& sql, const std::vector<RawValue>& binds) override;
    void exec(const std::string& sql) override;

private:
    PGresult* run(const std::string& sql, const std::vector<RawValue>& binds); // the caller clears it

    PGconn* m_conn = nullptr;
    std::map<std::string, std::string> m_statements; // text -> prepared name
};

} // namespace bench
