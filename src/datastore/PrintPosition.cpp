/*
 * Reads and writes one document's print offset, kept as two small integer fields of the single
 * configuration row. Reading looks only at the first row. Saving inserts that row when the table
 * has none.
 */
#include "PrintPosition.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace datastore {

namespace {
const QString kConFig = QStringLiteral("TbConFig");
}

PrintPosition PrintPosition::read(db::Database& db, const QString& topField, const QString& leftField)
{
    db::Table config(db, kConFig);
    config.setReadOnly(true);
    config.open();
    PrintPosition position;
    // An empty table returns the default top 0 and left 0.
    if (!config.isEmpty()) {
        config.first();
        position.top = config.asInt(topField);
        position.left = config.asInt(leftField);
    }
    return position;
}

void PrintPosition::save(db::Database& db, const QString& topField, const QString& leftField) const
{
    // Only the two named fields go into the map, so an update leaves every other column of the row
    // as it was.
    const QVariantMap values{{topField, top}, {leftField, left}};
    // The count and the insert-or-update both run inside one transaction.
    db.transaction([&] {
        if (db.count(kConFig) == 0)
            db.insert(kConFig, values);
        else
            db.update(kConFig, {}, values);
    });
}

} // namespace datastore
