#pragma once

#include "platform/db/Filter.h"

#include <QDate>

namespace datastore {

// Tasks of the agenda not yet done and dated `day` or earlier: what the agenda opens on and what the main window's
// reminder counts, so the two never disagree.
db::Filter pendingTasksUntil(const QDate& day);

} // namespace datastore
