#pragma once

#include "SeedCodes.h"
#include "SeedHouseholds.h"
#include "SeedRandom.h"

#include <QVector>

namespace db {
class Database;
}

namespace seed {

// Visitors of each congregation with planned follow-up activities (some done) and a history of what was done, over
// the kinds of activity the register offers.
void seedVisitors(db::Database& db, SeedRandom& random, const SeedCodes& codes);

// Groups and cells of each congregation, each led by one of its members, with participants of the same
// congregation (NomeAbr: the first 12 characters of the name).
void seedGroups(db::Database& db, SeedRandom& random, const QVector<StoredMember>& members);

} // namespace seed
