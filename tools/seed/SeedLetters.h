#pragma once

#include "SeedHouseholds.h"
#include "SeedRandom.h"

#include <QVector>

namespace db {
class Database;
}

namespace seed {

// A few letters of each congregation: transfer letters sent (pending and confirmed), a request for the letters of
// a family joining, and change letters to other cities.
void seedLetters(db::Database& db, SeedRandom& random, const QVector<StoredMember>& members);

} // namespace seed
