#pragma once

#include <QString>

namespace db {

class Database;

// Changes to tables that already hold rows, for the schema's upgrade steps (run inside the upgrade's transaction).
class SchemaSteps {
public:
    // The stored table stops requiring `field`, as its declaration already does: rows, secondary indexes and the
    // key numbering (deleted rows' numbers stay retired) are kept.
    static void dropRequired(Database& db, const QString& table, const QString& field);
};

} // namespace db
