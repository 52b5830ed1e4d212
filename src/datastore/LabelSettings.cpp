/*
 * Reads the four label calibration values from the first configuration row. It opens a read-only
 * table, reads the values and closes it, all within the call. An empty table leaves the default
 * calibration.
 */
#include "LabelSettings.h"

#include "platform/db/Table.h"

namespace datastore {

report::LabelCalibration labelCalibration(db::Database& db)
{
    db::Table config(db, QStringLiteral("TbConFig"));
    config.setReadOnly(true);
    config.open();
    report::LabelCalibration c;
    // Other rows, if any, are ignored.
    if (!config.isEmpty()) {
        config.first(); // the programs read and keep only the first row
        c.left = config.asFloat(QStringLiteral("EtiqLeft"));
        c.top = config.asFloat(QStringLiteral("EtiqTop"));
        c.columnGap = config.asFloat(QStringLiteral("EtiqEpaco"));
        c.heightPercent = config.asFloat(QStringLiteral("EtiqAltura"));
    }
    config.close();
    return c;
}

} // namespace datastore
