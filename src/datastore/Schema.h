#pragma once

#include "platform/db/SchemaDef.h"

namespace datastore {

// The one declaration of every table of the database, read by database creation, the index tool and tests.
const db::SchemaDef& schema();

} // namespace datastore
