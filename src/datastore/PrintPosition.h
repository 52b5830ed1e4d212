#pragma once

#include <QString>

namespace db {
class Database;
}

namespace datastore {

// Where a positioned document lands on the paper: whole millimetres down and to the right, kept per document in
// two fields of the configuration row (TbConFig).
struct PrintPosition {
    int top = 0;
    int left = 0;

    // A field that holds no value, or a missing row, reads as 0.
    static PrintPosition read(db::Database& db, const QString& topField, const QString& leftField);
    // Writes these two fields only, so programs sharing the row never undo each other's settings; the row is
    // made when the installation has none.
    void save(db::Database& db, const QString& topField, const QString& leftField) const;
};

} // namespace datastore
