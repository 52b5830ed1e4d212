#pragma once

#include "SeedCodes.h"
#include "SeedRandom.h"

namespace db {
class Database;
}

namespace seed {

// The property of each congregation: furniture, instruments and equipment, each in a ministry's care, a few
// already gone with the date and the reason.
void seedProperty(db::Database& db, SeedRandom& random, const SeedCodes& codes);

} // namespace seed
