/*
 * Lays out a report's rows onto pages, band by band. On its first step LayoutRun sorts the
 * definition's bands by role and gives BandPager startPage to call for each new page. For each
 * master row it prints the footers of group levels that ended, restarts and prints the levels that
 * begin, and places the row's detail and sub-detail bands as one cell. Aggregates follows every
 * row. A page gets its footers only once the rows have moved past it, using the values that page
 * ended with. layout() runs a report in one go, while start() hands out the job to be stepped in
 * slices.
 */
#include "BandLayout.h"

#include "Aggregates.h"
#include "BandPager.h"
#include "BandPlacer.h"
#include "LayoutJob.h"

namespace report {

namespace {

using Bands = QVector<const Band*>;

// Total height of a band list; zero when the list is empty.
double heightOf(const Bands& bands)
{
    double h = 0;
    for (const Band* b : bands)
        h += b->height;
    return h;
}

// One run of the layout: the definition's bands sorted by role, and where the rows have got to. It runs a slice of
// rows at a time; a page gets its footer as soon as the rows have moved on to the next one.
class LayoutRun : public LayoutJob {
public:
    LayoutRun(const ReportDef& def, const RowSource& rows);

    bool step(int rows) override;
    bool done() const override { return m_done; }
    int readyPages() const override { return m_footedPages; }
    const RenderedDocument& document() const override { return m_doc; }
    RenderedDocument take()
    {
        finish();
        return std::move(m_doc);
    }

private:
    // Group headers and footers of one group field, outermost first.
    struct Level {
        QString field;
        Bands headers, footers;
    };

    void sortBands();
    void begin();
    void putRow(int row);
    void end();
    void startPage();
    int firstChangedLevel(int row) const;
    void putGroupBands(const Bands& bands, int row);
    void putMaster(int row);
    void addChildren(const Band& subDetail, const RowContext& master, QVector<PreparedBand>& out) const;
    void putPageFooters(int upToPage); // the footers of the pages before `upToPage` that have none yet
    RowContext context(int row) const { return RowContext{&m_rows, row, nullptr}; }

    const ReportDef& m_def;
    const RowSource& m_rows;
    RenderedDocument m_doc;
    BandPlacer m_placer;
    Aggregates m_aggregates;
    PrintCounters m_counters;
    BandPager m_pager;

    Bands m_pageHeaders, m_titles, m_columnHeaders, m_details, m_subDetails, m_summaries, m_pageFooters;
    QVector<Level> m_levels;
    int m_current = -1;           // the master row being printed
    QVector<int> m_lastRowOfPage; // the last master row begun on each page
    int m_count = 0;
    int m_next = 0; // the next row to lay out
    bool m_begun = false;
    bool m_done = false;
    int m_footedPages = 0;
    int m_footerRow = -1; // the row page footers read: the last one begun up to their page
};

// m_pager keeps references to m_placer, m_counters and m_doc, which are declared before it and so
// built first; the counters also point at the running aggregate values.
LayoutRun::LayoutRun(const ReportDef& def, const RowSource& rows)
    : m_def(def), m_rows(rows),
      m_aggregates(def), m_counters{0, 0, rows.rowCount(), 0, def.printedAt, &m_aggregates.current()},
      m_pager(def, m_placer, m_counters, m_doc)
{
    m_doc.title = def.title;
    m_doc.pageSize = QPageSize(def.page.paper);
    m_doc.orientation = def.page.orientation;
    m_doc.recordCount = rows.rowCount();
}

// Group levels come in the order their field first shows up among the bands, outer to inner;
// within each role, bands keep definition order.
void LayoutRun::sortBands()
{
    for (const Band& band : m_def.bands) {
        switch (band.type) {
        case Band::Type::Title:
            m_titles.append(&band);
            break;
        case Band::Type::PageHeader:
            m_pageHeaders.append(&band);
            break;
        case Band::Type::ColumnHeader:
            m_columnHeaders.append(&band);
            break;
        case Band::Type::Detail:
            m_details.append(&band);
            break;
        case Band::Type::SubDetail:
            m_subDetails.append(&band);
            break;
        case Band::Type::Summary:
            m_summaries.append(&band);
            break;
        case Band::Type::PageFooter:
            m_pageFooters.append(&band);
            break;
        case Band::Type::GroupHeader:
        case Band::Type::GroupFooter: {
            auto level = std::find_if(m_levels.begin(), m_levels.end(),
                                      [&band](const Level& l) { return l.field == band.groupField; });
            if (level == m_levels.end())
                level = m_levels.insert(m_levels.end(), Level{band.groupField, {}, {}});
            (band.type == Band::Type::GroupHeader ? level->headers : level->footers).append(&band);
            break;
        }
        }
    }
}

bool LayoutRun::step(int rows)
{
    if (m_done)
        return false;
    if (!m_begun)
        begin();
    // Written so that m_next + rows is never computed when rows reaches past the end: with 1000
    // rows, m_next 900 and rows INT_MAX, last is 1000 without overflow.
    const int last = rows >= m_count - m_next ? m_count : m_next + rows;
    for (; m_next < last; ++m_next)
        putRow(m_next);
    // The current last page may still get rows, so only the pages before it get their footers now;
    // true means rows remain.
    if (m_next < m_count) {
        putPageFooters(int(m_doc.pages.size()) - 1);
        return true;
    }
    end();
    return false;
}

void LayoutRun::begin()
{
    m_begun = true;
    sortBands();
    Bands firstPageFooters;
    for (const Band* f : m_pageFooters)
        if (f->printOnFirstPage)
            firstPageFooters.append(f);
    // The first page reserves room only for the footers printed on it; later pages start below
    // their page and column headers, since titles print on the first page only.
    m_pager.setFooterHeights(heightOf(firstPageFooters), heightOf(m_pageFooters));
    m_pager.setBodyTopOfLaterPages(m_def.page.margins.top() + heightOf(m_pageHeaders) + heightOf(m_columnHeaders));
    m_pager.setPageStarter([this] { startPage(); });

    m_count = m_rows.rowCount();
    // Set before the first page starts, so its headers read row 0, or no row when the report is
    // empty.
    m_current = m_count > 0 ? 0 : -1;
    m_pager.newPage();
}

void LayoutRun::putRow(int row)
{
    m_current = row;
    // Example with levels customer and order: when only the order changes, changed is 1. The order
    // footer prints for the previous row, the order aggregates restart and the order header
    // prints; row 0 opens every level.
    const int changed = row == 0 ? 0 : firstChangedLevel(row);
    // Footers close innermost first; headers open outermost first.
    if (row > 0)
        for (int l = int(m_levels.size()) - 1; l >= changed; --l)
            putGroupBands(m_levels[l].footers, row - 1);
    for (int l = changed; l < m_levels.size(); ++l) {
        m_aggregates.restart(m_levels[l].field);
        putGroupBands(m_levels[l].headers, row);
    }
    putMaster(row);
}

void LayoutRun::end()
{
    const int count = m_count;
    // Every group closes with the last row; summaries also read row count − 1, which is −1 for an
    // empty report.
    if (count > 0)
        for (int l = int(m_levels.size()) - 1; l >= 0; --l)
            putGroupBands(m_levels[l].footers, count - 1);
    for (const Band* summary : m_summaries)
        m_pager.putFull(m_placer.prepare(*summary, context(count - 1), m_counters), summary->startNewPage);

    // Every page, the last one included, gets its footers before the total page count is filled
    // in.
    putPageFooters(int(m_doc.pages.size()));
    m_pager.fillPageCount(int(m_doc.pages.size()));
    m_done = true;
}

void LayoutRun::startPage()
{
    const int page = m_pager.page();
    // The copy carries the 1-based page number, and the headers read the current master row.
    PrintCounters counters = m_counters;
    counters.page = page + 1;
    const RowContext row = context(m_current);
    for (const Band* header : m_pageHeaders)
        if (page > 0 || header->printOnFirstPage)
            m_pager.putHeader(m_placer.prepare(*header, row, counters));
    if (page == 0)
        for (const Band* title : m_titles)
            m_pager.putHeader(m_placer.prepare(*title, row, counters));
    for (const Band* header : m_columnHeaders)
        m_pager.putHeader(m_placer.prepare(*header, row, counters));
}

int LayoutRun::firstChangedLevel(int row) const
{
    for (int l = 0; l < m_levels.size(); ++l) {
        const QString& field = m_levels[l].field;
        // A level with no field never changes. When no level changes, the level count is returned
        // and no group bands print.
        if (!field.isEmpty() && m_rows.value(row, field) != m_rows.value(row - 1, field))
            return l;
    }
    return int(m_levels.size());
}

void LayoutRun::putGroupBands(const Bands& bands, int row)
{
    for (const Band* band : bands)
        m_pager.putFull(m_placer.prepare(*band, context(row), m_counters), band->startNewPage);
}

void LayoutRun::putMaster(int row)
{
    const RowContext master = context(row);
    m_aggregates.addRow(master);
    QVector<PreparedBand> block;
    bool keepTogether = false, startNewPage = false;
    // Details and sub-detail rows form one cell; keeping together or starting a new page applies
    // when any detail band asks for it.
    for (const Band* detail : m_details) {
        block.append(m_placer.prepare(*detail, master, m_counters));
        keepTogether = keepTogether || detail->keepTogether;
        startNewPage = startNewPage || detail->startNewPage;
    }
    for (const Band* sub : m_subDetails)
        addChildren(*sub, master, block);

    double height = 0;
    for (const PreparedBand& b : block)
        height += b.height;
    m_pager.beginCell(height, keepTogether, startNewPage);
    for (const PreparedBand& b : block)
        m_pager.putInCell(b);

    // The page is read after the cell is placed, so a row spanning pages is recorded on the page
    // where it ended; skipped pages hold −1.
    m_lastRowOfPage.resize(m_doc.pages.size(), -1);
    m_lastRowOfPage[m_pager.page()] = row;
    m_aggregates.rowPlaced(m_pager.page());
}

// The child rows of one master row: the list's header, each child's bands (and their own children), the footer.
// A list without rows prints neither header nor footer.
void LayoutRun::addChildren(const Band& subDetail, const RowContext& master, QVector<PreparedBand>& out) const
{
    // No source, a null list or zero rows print nothing.
    if (!subDetail.subDetail || !subDetail.subDetail->source)
        return;
    const std::shared_ptr<RowSource> children = subDetail.subDetail->source(master);
    const int count = children ? children->rowCount() : 0;
    if (count == 0)
        return;
    Bands headers, details, nested, footers;
    for (const Band& band : subDetail.subDetail->bands) {
        if (band.type == Band::Type::GroupHeader)
            headers.append(&band);
        else if (band.type == Band::Type::GroupFooter)
            footers.append(&band);
        else if (band.type == Band::Type::SubDetail)
            nested.append(&band);
        else
            details.append(&band);
    }
    if (details.isEmpty() && nested.isEmpty())
        details.append(&subDetail); // the sub-detail band itself is the child rows' band

    // Each child context points back to its master, so nested lists chain up to the top row.
    const auto child = [&](int row) { return RowContext{children.get(), row, &master}; };
    // The list's header reads the first child row, and its footer reads the last.
    for (const Band* header : headers)
        out.append(m_placer.prepare(*header, child(0), m_counters));
    for (int row = 0; row < count; ++row) {
        const RowContext current = child(row);
        for (const Band* detail : details)
            out.append(m_placer.prepare(*detail, current, m_counters));
        for (const Band* sub : nested)
            addChildren(*sub, current, out);
    }
    for (const Band* footer : footers)
        out.append(m_placer.prepare(*footer, child(count - 1), m_counters));
}

void LayoutRun::putPageFooters(int upToPage)
{
    const QSizeF paper = m_doc.pageSizeMm();
    PrintCounters counters = m_counters; // the page count is filled in at the end
    for (int page = m_footedPages; page < upToPage; ++page) {
        // m_footerRow only moves forward: a page with no row recorded reuses the row of the page
        // before.
        m_footerRow = std::max(m_footerRow, m_lastRowOfPage.value(page, -1));
        counters.page = page + 1;
        // Each page footer prints the values its page ended with; pages not yet stored read the
        // current ones.
        counters.aggregates = &m_aggregates.atPage(page);
        Bands footers;
        for (const Band* f : m_pageFooters)
            if (page > 0 || f->printOnFirstPage)
                footers.append(f);
        // Footers stack up from the bottom margin: a paper height of 297, a bottom margin of 10
        // and footers of 8 and 6 put them at 273 and 281.
        double y = paper.height() - m_def.page.margins.bottom() - heightOf(footers);
        for (const Band* footer : footers) {
            m_pager.put(page, m_placer.prepare(*footer, context(m_footerRow), counters), m_def.page.margins.left(), y);
            y += footer->height;
        }
        // The page is complete: a long report keeps thousands of them, none with room to spare.
        m_doc.pages[page].items.squeeze();
    }
    // Never moves back, so each page gets its footers once.
    m_footedPages = std::max(m_footedPages, upToPage);
}

} // namespace

RenderedDocument BandLayout::layout(const ReportDef& def, const RowSource& rows)
{
    return LayoutRun(def, rows).take();
}

std::unique_ptr<LayoutJob> BandLayout::start(const ReportDef& def, const RowSource& rows)
{
    // The job keeps references to def and rows, so both must outlive it.
    return std::make_unique<LayoutRun>(def, rows);
}

} // namespace report
