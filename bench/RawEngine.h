#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace bench {

using RawValue = std::variant<std::monostate, std::int64_t, std::string>; // monostate: NULL
using RawRow = std::vector<std::string>;

// The yardstick: the same statements our layer sends, straight through the engine's C API. Statements with binds
// are prepared once per text and kept, as the layer keeps its page, probe and write statements.
class RawEngine {
public:
    virtual ~RawEngine() = default;

    virtual std::string describe() const = 0;
    virtual bool isServer() const = 0;
    // How the layer's dialect writes a bound value's place (1-based), and an ascending order's nulls.
    virtual std::string placeholder(int n) const = 0;
    virtual std::string nullsFirst() const = 0;
    virtual std::string beginWrite() const = 0; // the transaction a write batch opens

    // Every column of every row, as text.
    virtual std::vector<RawRow> rows(const std::string& sql, const std::vector<RawValue>& binds) = 0;
    // The first column of every row, as a number.
    virtual std::vector<std::int64_t> keys(const std::string& sql, const std::vector<RawValue>& binds) = 0;
    // A statement without rows, or an insert: answers the new row id (RETURNING on the server).
    virtual std::int64_t write(const std::string& sql, const std::vector<RawValue>& binds) = 0;
    // Unprepared text without binds: transactions and index maintenance.
    virtual void exec(const std::string& sql) = 0;
};

// ","-joined places from..from+count-1.
std::string placeholders(const RawEngine& engine, int from, int count);

} // namespace bench
