#pragma once

#include "platform/report/RenderedDocument.h"

#include <QDateTime>

class QWidget;

namespace db {
class DataSet;
class Database;
} // namespace db

namespace churches {

// The congregation report: one record sheet per congregation of a query's result, in its order, with the
// congregation, its pastor, its treasury and its secretariat, under the head church's header.
class TFPrintConsIgreja {
public:
    static report::RenderedDocument build(db::Database& db, const db::DataSet& congregations,
                                          const QDateTime& printedAt);
    // Lays the report out and shows it in the preview, zoomed to fit the page.
    static void preview(db::Database& db, const db::DataSet& congregations, QWidget* parent);
};

} // namespace churches
