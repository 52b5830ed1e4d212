#include "Schema.h"

#include "Tables.h"

namespace datastore {

static db::SchemaDef makeSchema()
{
    db::SchemaDef s;
    s.version = 2; // 2: the indexed names keep a folded copy for the Portuguese order
    s.tables = coreTables() + recordTables();
    return s;
}

const db::SchemaDef& schema()
{
    static const db::SchemaDef s = makeSchema();
    return s;
}

} // namespace datastore
