/*
 * Opens the installation's database only if it exists, turning the engine's DbError into an error
 * box and a null result.
 */
#include "ToolDatabase.h"

#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace indextool {

std::unique_ptr<db::Database> openToolDatabase()
{
    try {
        return datastore::openDatabase(QStringLiteral("Kel280"), db::OpenMode::MustExist);
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return nullptr;
    }
}

} // namespace indextool
