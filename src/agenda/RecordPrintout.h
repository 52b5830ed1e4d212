#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/ReportDef.h"
#include "platform/report/RowSource.h"

namespace db {
class DataSet;
}

namespace agenda {

// What the printouts of one event and of one minute share: A4 portrait, 10 mm margins (15 at the bottom), the
// head church and the congregation over a centred title, and the current row alone as their data.
namespace printout {

constexpr double Width = 190.0; // mm between the side margins

report::ReportFont font(double size, bool bold = false);
report::ReportDef page(const QString& caption);
report::Band header(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                    const QString& title);
// The current row of `records` as the only row of the printout; none when it has no row.
report::MemoryRowSource currentRow(const db::DataSet& records, const QStringList& fields);

} // namespace printout

} // namespace agenda
