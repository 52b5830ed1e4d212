#pragma once

#include "DbError.h"

class QSqlError;

namespace db {

// The engine's error as a DbError of its kind, with the message a secretary reads.
DbError engineError(const QSqlError& error);

// Tests that probe how a misspelt name is refused turn the debug-build assertion off.
void setAssertOnUnknownNames(bool on);

} // namespace db
