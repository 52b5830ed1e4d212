#pragma once

#include "platform/db/SchemaDef.h"

namespace datastore {

// The member, church, lookup and system tables the shared data modules open.
QVector<db::TableDef> coreTables();
// The tables owned by the registers, letters, meetings and certificates.
QVector<db::TableDef> recordTables();

} // namespace datastore
