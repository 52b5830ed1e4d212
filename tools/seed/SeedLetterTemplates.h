#pragma once

namespace db {
class Database;
}

namespace seed {

// The letters' templates a secretary keeps (presentation, invitations, birthday letter) and the sectors the record
// sheets name.
void seedLetterTemplates(db::Database& db);

} // namespace seed
