#pragma once

#include "platform/report/ReportDef.h"
#include "platform/report/RowSource.h"

#include <QString>

namespace bench {

// The member listing of the report benchmark: one line of five fields per member, about fifty lines a page
// under a page header and a column header, a footer at the bottom. Built once as a report definition for our
// engine and once as a hand-written QPainter loop with the same fonts and the same places.
class ReportBenchListing {
public:
    explicit ReportBenchListing(int members);

    const report::ReportDef& def() const { return m_def; }
    const report::RowSource& rows() const { return m_rows; }

    // The hand-written loop: draws every page straight onto a QPdfWriter. Returns the page count, 0 on failure.
    int writeRawPdf(const QString& path) const;

private:
    report::ReportDef m_def;
    report::MemoryRowSource m_rows;
};

} // namespace bench
