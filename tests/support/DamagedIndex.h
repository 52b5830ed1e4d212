#pragma once

namespace db {
class Database;
}

// Makes the members' name index disagree with its table, as a damaged file would: the index keeps its entries while
// its stored declaration now names another column, so the engine's integrity check reports each member row as missing
// from it ("row 1 missing from index TbCad__Is_Nome"). Needs at least one member row. The connection is opened again
// so that it reads the damaged declaration.
void damageNameIndex(db::Database& database);
