#pragma once

#include "DbError.h"

class QSqlError;

namespace db {

// The engine's error as a DbError of its kind, with the message a secretary reads.
DbError engineError(const QSqlError& error);
// The same from the engine's own (extended) result code and text, for the few calls made on its handle directly.
DbError engineError(int code, const QString& text);

// A PostgreSQL server's error, by its SQLSTATE.
DbError serverError(const QSqlError& error);

// Tests that probe how a misspelt name is refused turn the debug-build assertion off.
void setAssertOnUnknownNames(bool on);

} // namespace db
