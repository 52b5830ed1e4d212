#pragma once

#include "platform/report/ReportDef.h"
#include "platform/report/RowSource.h"

#include <QString>

namespace bench {

// The address labels of the report benchmark: the register's standard label, one per member, laid out by our
// engine and, for comparison, drawn by a hand-written QPainter loop at the same places with the same font.
class ReportBenchLabels {
public:
    explicit ReportBenchLabels(int labels);

    const report::LabelReport& labels() const { return m_labels; }
    const report::RowSource& rows() const { return m_rows; }

    // The hand-written loop onto a QPdfWriter. Returns the page count, 0 on failure.
    int writeRawPdf(const QString& path) const;

private:
    report::LabelReport m_labels;
    report::MemoryRowSource m_rows;
};

} // namespace bench
