/*
 * Builds the filter for tasks not marked done and dated on or before a day.
 */
#include "TaskConditions.h"

namespace datastore {

db::Filter pendingTasksUntil(const QDate& day)
{
    return db::Filter::eq(QStringLiteral("Realizado"), false) && db::Filter::le(QStringLiteral("Data"), day);
}

} // namespace datastore
