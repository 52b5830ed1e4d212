#include "DamagedIndex.h"

#include "platform/db/Database.h"

void damageNameIndex(db::Database& database)
{
    const QString index = QStringLiteral("TbCad__Is_Nome");
    database.execute(QStringLiteral("PRAGMA writable_schema=ON"));
    database.execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'index' AND name = ?"),
                     {QStringLiteral("CREATE INDEX %1 ON TbCad (Registro)").arg(index), index});
    database.execute(QStringLiteral("PRAGMA writable_schema=OFF"));
    database.close();
    database.open();
}
