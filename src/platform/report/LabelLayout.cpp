/*
 * Lays out a label report: each row becomes one label in a grid cell of a label sheet, and new
 * sheets follow as cells run out. cellOf turns a print index into a page, column and row, counting
 * the skipped cells of the first sheet. cornerOf turns a cell into a millimetre corner. layout
 * prepares the label's elements as one band per row, clips what outgrows the label and moves the
 * items to the cell's corner. The page count is worked out first from the last row's cell, so the
 * counters can report it on every label.
 */
#include "LabelLayout.h"

#include "BandPlacer.h"
#include "BandSplitter.h"

#include <QtGlobal>

namespace report {

namespace {

// Clamps firstLabel to 1..perPage and makes it 0-based: firstLabel 5 on a 30-label sheet gives 4,
// 0 gives 0, and 40 gives 29, the sheet's last cell.
int firstCell(const LabelReport& report)
{
    // A start beyond the sheet would leave whole sheets blank: it is kept on the first sheet.
    return qBound(1, report.firstLabel, std::max(1, report.sheet.perPage())) - 1;
}

} // namespace

LabelLayout::Cell LabelLayout::cellOf(const LabelReport& report, int index)
{
    const LabelSheet& s = report.sheet;
    const int perPage = std::max(1, s.perPage());
    // Example: 3 columns by 10 rows (30 per page), firstCell 4 and index 27 give at 31, page 1 and
    // inPage 1; across-then-down gives column 1, row 0, and down-then-across gives row 1, column
    // 0.
    const int at = firstCell(report) + index;
    const int inPage = at % perPage;
    Cell c;
    c.page = at / perPage;
    if (s.order == DetailColumns::Order::AcrossThenDown) {
        c.column = inPage % std::max(1, s.columns);
        c.row = inPage / std::max(1, s.columns);
    } else {
        c.row = inPage % std::max(1, s.rows);
        c.column = inPage / std::max(1, s.rows);
    }
    return c;
}

QPointF LabelLayout::cornerOf(const LabelSheet& sheet, const Cell& cell)
{
    // Pitch is the step from one label's corner to the next: with left 5 and pitch width 70,
    // column 2 starts at x 145.
    return {sheet.left + cell.column * sheet.pitch.width(), sheet.top + cell.row * sheet.pitch.height()};
}

RenderedDocument LabelLayout::layout(const LabelReport& report, const RowSource& rows)
{
    RenderedDocument doc;
    doc.title = report.title;
    doc.pageSize = QPageSize(report.sheet.paper);
    doc.orientation = QPageLayout::Portrait;
    doc.recordCount = rows.rowCount();

    const int count = rows.rowCount();
    // With no rows there is still one blank page; otherwise the last row's cell decides, so 65
    // rows from cell 0 on a 30-label sheet give 3 pages.
    const int pageCount = count == 0 ? 1 : cellOf(report, count - 1).page + 1;
    doc.pages.resize(pageCount);

    // The label's elements as a band of their own, placed per row and moved to the row's cell.
    Band label;
    // The label's height is the limit used below to clip a grown band.
    label.height = report.sheet.labelSize.height();
    label.elements = report.elements;
    const BandPlacer placer;
    PrintCounters counters;
    counters.pageCount = pageCount;
    counters.recordCount = count;
    counters.printedAt = report.printedAt;
    // The calibration shifts only the corners; cellOf still numbers cells from the uncalibrated
    // report.sheet.
    const LabelSheet sheet = report.calibration.applyTo(report.sheet);
    for (int i = 0; i < count; ++i) {
        const Cell cell = cellOf(report, i);
        const QPointF corner = cornerOf(sheet, cell);
        RowContext context;
        context.source = &rows;
        context.row = i;
        // The counters seen by the label's fields are 1-based: the sheet it lands on and its row
        // number.
        counters.page = cell.page + 1;
        counters.recordNumber = i + 1;
        PreparedBand placed = placer.prepare(label, context, counters);
        // A text that grew stays on its label.
        if (BandSplitter::overflows(placed, label.height))
            BandSplitter::clip(placed, label.height);
        for (RenderedItem& item : placed.items) {
            // Placed items are relative to the label's own top-left corner, so one translation
            // puts them on the sheet.
            item.rect.translate(corner);
            doc.pages[cell.page].items.append(item);
        }
    }
    return doc;
}

} // namespace report
