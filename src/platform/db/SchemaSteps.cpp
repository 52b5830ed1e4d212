/*
 * Makes a stored column stop requiring a value. On a server one ALTER does it. On SQLite the table
 * is created anew under a "__rebuild" name, filled from the old one and renamed over it, then
 * given its indexes again and told where its key numbering stood.
 */
#include "SchemaSteps.h"

#include "RawAccess.h"

namespace db {

void SchemaSteps::dropRequired(Database& db, const QString& tableName, const QString& field)
{
    const TableDef& table = db.table(tableName);
    const SqlDialect& d = db.dialect();
    if (db.location().isServer()) {
        RawAccess::execute(
            db,
            QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP NOT NULL").arg(d.ident(table.name), d.ident(field)));
        return;
    }
    // SQLite cannot relax one column: the table is made again from its declaration and the rows copied over.
    QStringList columns;
    {
        // Only columns both stored and declared, as fields or as sort-key copies, are copied; the
        // braces end q, returning its statement, before any table is created or dropped.
        Rows q = RawAccess::run(db, d.tableColumns(table.name));
        while (q.next()) {
            const QString c = q.value(0).toString();
            bool declared = table.field(c) != nullptr;
            for (const FieldDef& f : table.fields)
                declared = declared || (f.sortKey && f.sortKeyColumn().compare(c, Qt::CaseInsensitive) == 0);
            if (declared)
                columns.append(d.ident(c));
        }
    }
    // Read before the old table is dropped, so keepKeysAbove can set the new table past it.
    const qint64 lastKey = db.lastKeyHandedOut(table.name);
    TableDef rebuilt = table;
    rebuilt.name = table.name + QStringLiteral("__rebuild");
    for (const QString& sql : d.createTable(rebuilt))
        RawAccess::execute(db, sql);
    RawAccess::execute(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                               .arg(d.ident(rebuilt.name), columns.join(QStringLiteral(", ")), d.ident(table.name)));
    RawAccess::execute(db, QStringLiteral("DROP TABLE ") + d.ident(table.name));
    RawAccess::execute(db,
                       QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.ident(rebuilt.name), d.ident(table.name)));
    for (const IndexDef& index : table.indexes)
        db.createIndex(table, index);
    db.keepKeysAbove(table.name, lastKey);
}

} // namespace db
