#pragma once

#include "platform/db/SchemaDef.h"

namespace datastore {

// The record tables are declared in three groups to keep each file short; recordTables() merges them.
QVector<db::TableDef> registerTables(); // contacts, parish records, families, groups, visitors, tasks
QVector<db::TableDef> letterTables();   // letter and certificate templates, letters issued
QVector<db::TableDef> meetingTables();  // meetings and attendance

} // namespace datastore
