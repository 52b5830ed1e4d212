#pragma once

#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QList>

class QWidget;

namespace db {
class Database;
}

namespace churches {

// The pastors' address labels on the standard sheet: name, address, neighbourhood, then postal code, city and
// state on the last line. The screen that chooses the pastors hands over their codes.
class TFPrintPastor {
public:
    static report::LabelReport labels(const QDateTime& printedAt);
    // One label per code, in the order given; a code no pastor has is skipped. Engine errors throw db::DbError.
    static report::RenderedDocument document(db::Database& db, const QList<int>& codes, const QDateTime& printedAt);
    // Lays the labels out at the clock's time and shows them in the modal preview.
    static void preview(db::Database& db, const QList<int>& codes, QWidget* parent = nullptr);
};

} // namespace churches
