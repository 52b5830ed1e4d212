#pragma once

#include "SeedRandom.h"

#include <QVector>

namespace db {
class Database;
}

namespace seed {

// Meeting themes and three workers' meetings of two ministries each: two closed, with every participant marked,
// and the latest with its list generated and half marked, ready for the scanner.
void seedMeetings(db::Database& db, SeedRandom& random, const QVector<int>& ministries);

} // namespace seed
