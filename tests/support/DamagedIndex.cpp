/*
 * Rewrites the member name index's stored declaration through sqlite_master while writable_schema
 * is on, then turns it off and reopens the connection so the change is read.
 */
#include "DamagedIndex.h"
#include "platform/db/RawAccess.h"

#include "platform/db/Database.h"

void damageNameIndex(db::Database& database)
{
    const QString index = QStringLiteral("TbCad__Is_Nome");
    db::RawAccess::execute(database, QStringLiteral("PRAGMA writable_schema=ON"));
    db::RawAccess::execute(database,
                           QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'index' AND name = ?"),
                           {QStringLiteral("CREATE INDEX %1 ON TbCad (Registro)").arg(index), index});
    db::RawAccess::execute(database, QStringLiteral("PRAGMA writable_schema=OFF"));
    database.close();
    database.open();
}
