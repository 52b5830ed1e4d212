#pragma once

#include "platform/db/Database.h"

#include <memory>

namespace indextool {

// The tool mends the database that is there and never makes a new one: on a missing or unreadable file it shows the
// engine's error, creates nothing and answers null.
std::unique_ptr<db::Database> openToolDatabase();

} // namespace indextool
