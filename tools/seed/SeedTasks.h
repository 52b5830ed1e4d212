#pragma once

#include "SeedRandom.h"

namespace db {
class Database;
}

namespace seed {

// The secretary's task agenda around today: past tasks mostly done, a few left pending (the start-up reminder has
// something to count), and tasks planned for the coming weeks. A task is done exactly when it has a completion date.
void seedTasks(db::Database& db, SeedRandom& random);

} // namespace seed
