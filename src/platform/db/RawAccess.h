#pragma once

#include "Database.h"

namespace db {

// Statement text straight to the engine, for maintenance tools, benchmarks and tests that must break or inspect
// a database on purpose. Forms and rules never include this: they go through tables, queries and filters.
class RawAccess {
public:
    static void execute(Database& db, const QString& sql, const QVariantList& binds = {}) { db.execute(sql, binds); }
    static Rows run(Database& db, const SqlText& text) { return db.run(text); }
    static int userVersion(Database& db) { return db.userVersion(); }
    static void* nativeHandle(const Database& db) { return db.nativeHandle(); }
    static QString connectionName(const Database& db) { return db.connectionName(); }
};

} // namespace db
