#pragma once

#include "platform/db/Database.h"

#include <QString>

// Where the copy tool reads or writes: a SQLite file's path, or a PostgreSQL server written as libpq's address
// ("postgresql://user@host:port/database", "postgresql:///database?host=/run/postgresql",
// "postgresql://?service=name"). A password is refused: libpq's own files supply it.
class DatabaseAddress {
public:
    // A Location of alias Kel280; throws db::DbError with the reason for an address it cannot use.
    static db::Location parse(const QString& text);
    // True when both name the same file or the same database on the same server.
    static bool same(const db::Location& a, const db::Location& b);
};
