#pragma once

#include "RenderedDocument.h"
#include "ReportDef.h"
#include "TextMeasurer.h"

#include <QHash>
#include <QVector>

#include <memory>
#include <optional>

class QSvgRenderer;

namespace report {

class AggregateValues;

// What system fields print besides the row: values the pagination knows. Zero means "not known yet": the item
// is laid out with a stand-in and filled in once the page (or the page count) is known.
struct PrintCounters {
    int page = 0;
    int pageCount = 0;
    int recordCount = 0;
    int recordNumber = 0; // used where the band has no row of its own
    QDateTime printedAt;
    const AggregateValues* aggregates = nullptr; // what aggregate elements print
};

// A band worked out for one row: its height (grown) and its items, placed from the band's top-left corner.
struct PreparedBand {
    struct PageFix {
        int item = -1;
        const Element* element = nullptr;
    };
    double height = 0;
    QVector<RenderedItem> items;
    QVector<PageFix> pending; // PageNumber and PageCount items still to be filled
    bool flows = false;       // holds a text that grew: cut at a line rather than moved whole when it misses room
};

// Turns the elements of a band into rendered items for one row.
class BandPlacer {
public:
    PreparedBand prepare(const Band& band, const RowContext& row, const PrintCounters& counters) const;
    // The text of a system field; none while the page number or page count it needs is not known.
    static std::optional<QString> systemText(const Element& e, const RowContext& row, const PrintCounters& counters);
    // Puts `text` into an item made for `e`, keeping the item's rect.
    void setText(RenderedItem& item, const Element& e, const QString& text) const;

private:
    struct FontMetrics {
        ReportFont font;
        double lineHeight = 0;
        double ascent = 0;
    };

    QString fieldText(const Element& e, const RowContext& row) const;
    void placeFormatted(const Element& e, const Band& band, const RowContext& row, PreparedBand& out) const;
    QImage picture(const Element& e, const RowContext& row) const;
    bool placePicture(const Element& e, const RowContext& row, RenderedItem& item) const;
    RenderedItem textItem(const Element& e, const QString& text, bool grow) const;
    TextMeasurer::Lines measure(const Element& e, const QString& text) const;
    const FontMetrics& metrics(const ReportFont& font) const;

    // Vector shapes, SVG pictures and bar codes (BandPlacerVector.cpp)
    void placeVector(const Element& e, const RowContext& row, QVector<RenderedItem>& items) const;
    // The element's outline and fill, for lines, rectangles and the vector shapes.
    static void applyPen(RenderedItem& item, const Element& e);
    bool placeSvg(const Element& e, const RowContext& row, RenderedItem& item) const;
    std::shared_ptr<QSvgRenderer> svgRenderer(const Element& e, const RowContext& row) const;
    void placeEan13(const Element& e, const RowContext& row, QVector<RenderedItem>& items) const;

    mutable QVector<FontMetrics> m_metrics;
    mutable QHash<QString, TextMeasurer::Lines> m_wrapped; // fixed texts with several lines, by font, width and text
    mutable QHash<const char*, std::shared_ptr<QSvgRenderer>> m_svgs; // fixed SVG pictures, by their bytes' address
};

} // namespace report
