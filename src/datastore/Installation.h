#pragma once

#include "platform/db/Database.h"

#include <memory>

namespace datastore {

// The rows a new database needs before any program can work on it.
void installRows(db::Database& db);

// Opens the shared database behind the alias (Kel280 unless told otherwise), creating it with its
// installation rows the first time unless `mode` says it must exist. The caller registers the table password when
// it needs the profile table.
std::unique_ptr<db::Database> openDatabase(const QString& alias = QStringLiteral("Kel280"),
                                           db::OpenMode mode = db::OpenMode::CreateIfMissing);

} // namespace datastore
