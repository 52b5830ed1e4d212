#pragma once

#include "platform/db/Database.h"

#include <QString>

// Where a test's database lives, on the engine the run is for: a file under the current SACRIUM_HOME, or, when
// SACRIUM_TEST_ENGINE is "postgresql", a database on the throwaway cluster named by SACRIUM_TEST_PGHOST (its socket
// folder), SACRIUM_TEST_PGPORT and SACRIUM_TEST_PGUSER. The build runs such a test a second time as <test>_pg.
// Aliases are letters, digits and underscores. A server that cannot be reached stops the test executable.
namespace testdb {

bool onServer();

// A new, empty database for `alias`. Embedded: Dados/<alias>.sqlite, with whatever was left at that path removed.
// Server: a database of its own, so two test executables running at once share nothing; the one this process made
// for `alias` before is dropped, and every one it made is dropped when it exits.
db::Location freshLocation(const QString& alias);

// A new database for `alias` holding what `templateLocation` holds, which stays as it is. Close every connection to
// the template first: the server refuses to copy a database in use, and the embedded copy takes the file alone
// (rows still in a write-ahead log beside it would be lost).
db::Location copyOf(const db::Location& templateLocation, const QString& alias);

// Where the programs find `alias` in the current SACRIUM_HOME (db::Location::resolve). On the server, the first
// call in a home makes a fresh database and writes it into that home's Aliases.ini, so every later connection finds
// the same one.
db::Location locationFor(const QString& alias);

// Points `where.alias` of the current home at `where` (a server database); nothing to do for a file.
void pointAlias(const db::Location& where);

} // namespace testdb
