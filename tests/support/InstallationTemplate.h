#pragma once

#include "platform/db/Database.h"

#include <memory>

// The database a new installation starts with, made once per test executable (schema, installation rows and the
// users' password hashes, which are slow on purpose) and copied for each test that needs one.

// Copies it to where the current SACRIUM_HOME keeps the database, which must not be there yet, and opens the copy
// as the programs do. Each copy is a file of its own: tests share nothing through it.
std::unique_ptr<db::Database> openInstalledCopy();

// The template's own file, made on first use; tests only read it.
QString installationTemplateFile();
