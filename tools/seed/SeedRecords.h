#pragma once

#include "SeedCodes.h"
#include "SeedRandom.h"

namespace db {
class Database;
}

namespace seed {

// The secretary's records: each congregation's phone book of outside contacts, its events and its minutes (some
// written in the formatted-text editor, some plain as older minutes are), and the commemorative dates of the year.
void seedParishRecords(db::Database& db, SeedRandom& random, const SeedCodes& codes);

} // namespace seed
