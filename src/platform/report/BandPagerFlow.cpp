#include "BandPager.h"

#include "BandSplitter.h"

namespace report {

namespace {
constexpr double Eps = 0.001; // mm
}

// Short bands move whole to the next page; a band with a text that grew, or one taller than an empty page,
// is cut at a line instead.
bool BandPager::mayCut(const PreparedBand& band) const
{
    const double emptyPageRoom = m_paper.height() - m_def.page.margins.bottom() - m_footerLater - m_laterTop;
    return band.flows || band.height > emptyPageRoom + Eps;
}

void BandPager::flowFull(const PreparedBand& first)
{
    const double x = m_def.page.margins.left();
    PreparedBand band = first;
    while (m_y + band.height > m_bottom + Eps) {
        if (bodyEmpty() && m_bottom - m_y <= Eps)
            break; // a page with no room for a body at all
        if (!bodyEmpty() && !mayCut(band)) {
            newPage();
            continue;
        }
        std::optional<BandSplitter::Parts> parts = BandSplitter::split(band, m_bottom - m_y, bodyEmpty());
        if (!parts) {
            newPage();
            continue;
        }
        putBody(parts->head, x, m_y);
        newPage();
        band = std::move(parts->rest);
    }
    putBody(band, x, m_y);
    m_y = std::min(m_y + band.height, std::max(m_y, m_bottom));
}

// A multi-column cell is not cut: one taller than the page is clipped to it.
void BandPager::flowCell(const PreparedBand& first)
{
    const bool oneColumn = m_def.columns.count <= 1;
    PreparedBand band = first;
    while (m_cellY + band.height > m_bottom + Eps) {
        if (cellFresh() && m_bottom - m_cellY <= Eps)
            break;
        if (!cellFresh() && !(oneColumn && mayCut(band))) {
            nextSlot();
            continue;
        }
        if (!oneColumn)
            break;
        std::optional<BandSplitter::Parts> parts = BandSplitter::split(band, m_bottom - m_cellY, cellFresh());
        if (!parts) {
            nextSlot();
            continue;
        }
        putBody(parts->head, cellX(), m_cellY);
        nextSlot();
        band = std::move(parts->rest);
    }
    putBody(band, cellX(), m_cellY);
    m_cellY = std::min(m_cellY + band.height, std::max(m_cellY, m_bottom));
    m_rowBottom = std::max(m_rowBottom, m_cellY);
    m_runBottom = std::max(m_runBottom, m_cellY);
}

void BandPager::putBody(const PreparedBand& band, double x, double y)
{
    if (!BandSplitter::overflows(band, m_bottom - y)) {
        put(m_page, band, x, y);
        return;
    }
    PreparedBand clipped = band;
    BandSplitter::clip(clipped, m_bottom - y);
    put(m_page, clipped, x, y);
}

} // namespace report
