#include "Schema.h"

#include "Tables.h"

namespace datastore {

static db::SchemaDef makeSchema()
{
    db::SchemaDef s;
    // 2: the indexed names keep a folded copy for the Portuguese order; 3: TbFam.End holds a whole address (50),
    // TbVisPed.CdVisita a whole visitor code, and a released attendance row holds no member; 4: TbAniv is indexed by
    // birthday
    s.version = 4;
    s.tables = coreTables() + recordTables();
    return s;
}

const db::SchemaDef& schema()
{
    static const db::SchemaDef s = makeSchema();
    return s;
}

} // namespace datastore
