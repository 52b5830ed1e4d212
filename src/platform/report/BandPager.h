#pragma once

#include "BandPlacer.h"

#include <functional>

namespace report {

// Where prepared bands go: pages, the room above the page footer, and the cells of a multi-column detail.
// Bands that span the page stack from the top margin down; detail blocks go into cells (one cell per page
// width with a single column).
class BandPager {
public:
    BandPager(const ReportDef& def, const BandPlacer& placer, const PrintCounters& counters, RenderedDocument& doc);

    // Called on every new page to put its page header, title and column header with putHeader().
    void setPageStarter(std::function<void()> starter) { m_starter = std::move(starter); }
    void setFooterHeights(double firstPage, double laterPages);
    void setBodyTopOfLaterPages(double y) { m_laterTop = y; }

    int page() const { return m_page; }
    QRectF printable() const; // the page inside the margins
    void newPage();
    void putHeader(const PreparedBand& band);
    void putFull(const PreparedBand& band, bool startNewPage);
    // Opens the next cell for a detail block of `height`; kept together, it moves on rather than split.
    void beginCell(double height, bool keepTogether, bool startNewPage);
    void putInCell(const PreparedBand& band);
    void put(int page, const PreparedBand& band, double x, double y);
    void fillPageCount(int pageCount);

private:
    struct PendingCount {
        int page = 0;
        int item = 0;
        const Element* element = nullptr;
    };

    bool bodyEmpty() const;
    bool cellFresh() const;
    double cellX() const;
    void startRun();
    void endRun();
    void nextSlot();
    // Bands that miss the room left (BandPagerFlow.cpp): cut at a line and carried on to the next page.
    bool mayCut(const PreparedBand& band) const;
    void flowFull(const PreparedBand& band);
    void flowCell(const PreparedBand& band);
    void putBody(const PreparedBand& band, double x, double y); // never below the bottom of the body

    const ReportDef& m_def;
    const BandPlacer& m_placer;
    PrintCounters m_counters;
    RenderedDocument& m_doc;
    std::function<void()> m_starter;
    QVector<PendingCount> m_pendingCounts;

    QSizeF m_paper;
    double m_footerFirst = 0, m_footerLater = 0, m_laterTop = 0;
    double m_cellWidth = 0;
    int m_page = -1;
    double m_y = 0, m_contentTop = 0, m_bottom = 0;

    // The cells of the detail blocks since the last band that spans the page.
    bool m_runActive = false, m_hasCell = false;
    int m_col = 0;
    double m_runTop = 0, m_rowTop = 0, m_rowBottom = 0, m_runBottom = 0, m_cellY = 0;
};

} // namespace report
