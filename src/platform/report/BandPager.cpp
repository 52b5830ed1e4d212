/*
 * Places prepared bands onto the pages of a RenderedDocument, keeping a cursor m_y for bands that
 * span the page and a run of cells (column, row top and bottom, cell cursor) for detail blocks
 * laid out in columns. newPage() opens a page, calls the page starter, which puts headers through
 * putHeader(), and restarts any run that was open. putFull() closes the current run before
 * stacking; beginCell() picks the cell that putInCell() then fills; both hand over to the flow
 * routines when a band would pass m_bottom. Page numbers are filled as bands are put, while
 * page-count items wait in m_pendingCounts until fillPageCount() gets the total.
 */
#include "BandPager.h"

namespace report {

namespace {
constexpr double Eps = 0.001; // mm: sums of band heights may miss the bottom by a rounding error
}

BandPager::BandPager(const ReportDef& def, const BandPlacer& placer, const PrintCounters& counters,
                     RenderedDocument& doc)
    : m_def(def), m_placer(placer), m_counters(counters), m_doc(doc)
{
    const QSizeF size = QPageSize(def.page.paper).size(QPageSize::Millimeter);
    // Landscape swaps the paper's width and height.
    m_paper = def.page.orientation == QPageLayout::Landscape ? size.transposed() : size;
    // A count below one is treated as one, so the cell width never divides by zero.
    const int count = std::max(1, def.columns.count);
    // For example, a printable width of 190 mm, a 5 mm gap and 3 columns give (190 - 10) / 3 = 60
    // mm per cell.
    m_cellWidth = (printable().width() - def.columns.gap * (count - 1)) / count;
    // Later pages start their body at the top margin until setBodyTopOfLaterPages() says
    // otherwise; beginCell() and mayCut() use this to find the room on an empty page.
    m_laterTop = def.page.margins.top();
}

void BandPager::setFooterHeights(double firstPage, double laterPages)
{
    m_footerFirst = firstPage;
    m_footerLater = laterPages;
}

QRectF BandPager::printable() const
{
    const QMarginsF& m = m_def.page.margins;
    return QRectF(m.left(), m.top(), m_paper.width() - m.left() - m.right(), m_paper.height() - m.top() - m.bottom());
}

void BandPager::newPage()
{
    // Remembers whether cells were being laid, so the run can go on below the new page's headers.
    const bool inRun = m_runActive;
    m_doc.pages.append(RenderedPage{});
    m_page = int(m_doc.pages.size()) - 1;
    m_runActive = false;
    m_y = m_def.page.margins.top();
    // The first page may have a footer of its own height, and the body must end above it.
    m_bottom = m_paper.height() - m_def.page.margins.bottom() - (m_page == 0 ? m_footerFirst : m_footerLater);
    if (m_starter)
        m_starter();
    // Taken after the starter ran, so a page that holds only its headers still counts as having an
    // empty body.
    m_contentTop = m_y;
    if (inRun)
        startRun();
}

void BandPager::putHeader(const PreparedBand& band)
{
    put(m_page, band, m_def.page.margins.left(), m_y);
    m_y += band.height;
}

void BandPager::putFull(const PreparedBand& band, bool startNewPage)
{
    // A full-width band ends any cell run, which moves m_y below the lowest cell.
    endRun();
    // A forced break is skipped while the body is still empty, so it never leaves a blank page.
    if (startNewPage && !bodyEmpty())
        newPage();
    if (m_y + band.height > m_bottom + Eps) {
        flowFull(band);
        return;
    }
    putBody(band, m_def.page.margins.left(), m_y);
    m_y += band.height;
}

void BandPager::beginCell(double height, bool keepTogether, bool startNewPage)
{
    if (startNewPage) {
        endRun();
        if (!bodyEmpty())
            newPage();
    }
    if (!m_runActive)
        startRun();
    // The first cell of a run stays at the run's top; later cells move on.
    if (m_hasCell) {
        if (m_def.columns.order == DetailColumns::Order::AcrossThenDown) {
            // With 3 columns, for example, cells go to columns 0, 1 and 2, and the fourth wraps to
            // column 0 at the lowest bottom of that row.
            if (++m_col >= std::max(1, m_def.columns.count)) {
                m_col = 0;
                m_rowTop = m_rowBottom;
            }
            m_cellY = m_rowTop;
        }
        // Down then across: the next cell sits right under the last one, in the same column.
    }
    m_hasCell = true;
    // A block that cannot fit on an empty page either is split like any other.
    const double emptyPageRoom = m_paper.height() - m_def.page.margins.bottom() - m_footerLater - m_laterTop;
    // The block moves on while it misses the room, except when its cell is already at the top of
    // the body or the block is taller than an empty later page; in both cases moving would not
    // help.
    while (keepTogether && m_cellY + height > m_bottom + Eps && !cellFresh() && height <= emptyPageRoom + Eps)
        nextSlot();
}

void BandPager::putInCell(const PreparedBand& band)
{
    if (m_cellY + band.height > m_bottom + Eps) {
        flowCell(band);
        return;
    }
    putBody(band, cellX(), m_cellY);
    m_cellY += band.height;
    // Row and run bottoms follow the tallest cell, so the next row and the next full band start
    // below it.
    m_rowBottom = std::max(m_rowBottom, m_cellY);
    m_runBottom = std::max(m_runBottom, m_cellY);
}

void BandPager::put(int page, const PreparedBand& band, double x, double y)
{
    QVector<RenderedItem>& items = m_doc.pages[page].items;
    // The index of the band's first item on the page, so a PageFix index maps to base + fix.item.
    const int base = int(items.size());
    for (const RenderedItem& item : band.items) {
        items.append(item);
        items.last().rect.translate(x, y);
    }
    for (const PreparedBand::PageFix& fix : band.pending) {
        if (fix.element->system == SystemField::PageNumber) {
            PrintCounters known = m_counters;
            // Pages are counted from zero here but printed from one.
            known.page = page + 1;
            m_placer.setText(items[base + fix.item], *fix.element,
                             BandPlacer::systemText(*fix.element, {}, known).value_or(QString()));
        } else {
            m_pendingCounts.append({page, base + fix.item, fix.element});
        }
    }
}

void BandPager::fillPageCount(int pageCount)
{
    // Every page-count item gets the same total, and the list is cleared so that a second call
    // leaves them alone.
    PrintCounters known = m_counters;
    known.pageCount = pageCount;
    for (const PendingCount& p : m_pendingCounts)
        m_placer.setText(m_doc.pages[p.page].items[p.item], *p.element,
                         BandPlacer::systemText(*p.element, {}, known).value_or(QString()));
    m_pendingCounts.clear();
}

bool BandPager::bodyEmpty() const
{
    // With a run open the lowest cell counts too; the epsilon keeps a rounding error from making
    // an empty body look used.
    return (m_runActive ? std::max(m_y, m_runBottom) : m_y) <= m_contentTop + Eps;
}

bool BandPager::cellFresh() const
{
    return m_cellY <= m_contentTop + Eps;
}

double BandPager::cellX() const
{
    // For example, column 2 with 60 mm cells, a 5 mm gap and a 10 mm left margin starts at 10 + 2
    // * 65 = 140 mm.
    return m_def.page.margins.left() + m_col * (m_cellWidth + m_def.columns.gap);
}

void BandPager::startRun()
{
    m_runActive = true;
    m_hasCell = false;
    m_col = 0;
    m_runTop = m_rowTop = m_rowBottom = m_runBottom = m_cellY = m_y;
}

void BandPager::endRun()
{
    if (!m_runActive)
        return;
    m_y = std::max(m_y, m_runBottom);
    m_runActive = false;
}

void BandPager::nextSlot()
{
    // Down then across, the next column is tried at the run's top first; otherwise, or from the
    // last column, a new page follows.
    if (m_def.columns.order == DetailColumns::Order::DownThenAcross && m_col + 1 < std::max(1, m_def.columns.count)) {
        ++m_col;
        m_cellY = m_runTop;
        return;
    }
    newPage(); // the run carries on at the top of the new page, first column
    // newPage() restarted the run with no cell, so the cell now at the new page's top is marked
    // taken; without this the next beginCell() would put its block over it.
    m_hasCell = true;
}

} // namespace report
