/*
 * Paints a laid-out page onto any QPainter target by mapping millimetres to target units with a
 * separate scale per axis. paintPage fills the target white and then sends each item to a painter
 * for its kind. Text and runs share one FontCache, which rebuilds the device font only when the
 * font spec changes. When a whole-pixel font size misses the size the layout wants, the text is
 * drawn with a small residual scale. Lines and rectangles share penFor, and the vector kinds go to
 * paintVector with the same mapping expressed as a QTransform.
 */
#include "PagePainter.h"

#include "TextMeasurer.h"
#include "VectorPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <optional>

namespace report {

namespace {

// The font's height in mm as the layout measured it: the reference device sizes fonts in whole pixels.
double fontMm(double pointSize)
{
    constexpr double Dpi = TextMeasurer::ReferenceDpi;
    // Rounds the size to whole pixels at the reference resolution (at least one) and converts back
    // to mm, so the painted height matches what the measurer used.
    return std::max(1.0, std::round(pointSize * Dpi / 72.0)) * 25.4 / Dpi;
}

// Millimetres of the paper to device units of the target rectangle.
struct PageScale {
    QPointF origin;
    double x = 1;
    double y = 1;

    QPointF map(const QPointF& mm) const { return {origin.x() + mm.x() * x, origin.y() + mm.y() * y}; }
    // Rectangles map through their two corners, so each axis keeps its own scale.
    QRectF map(const QRectF& mm) const { return {map(mm.topLeft()), map(mm.bottomRight())}; }
    // Pen widths use the mean of both axis scales, so a target stretched on one axis still gives a
    // single width.
    double length(double mm) const { return mm * (x + y) / 2; }
};

// The device font for one ReportFont, kept while consecutive texts share it (listings repeat one font for
// thousands of fields).
class FontCache {
public:
    explicit FontCache(const PageScale& scale) : m_scale(scale) {}

    // QFont sizes in whole pixels only; `residual` is the scale that brings the glyphs to the exact size.
    const QFont& font(const ReportFont& fontSpec, double* residual)
    {
        // A one-entry cache keyed on the whole ReportFont: any change of size, style or colour
        // rebuilds the font.
        if (!m_valid || !(fontSpec == m_spec)) {
            const double wanted = fontMm(fontSpec.pointSize) * m_scale.y;
            // Example: a wanted size of 37.6 device pixels gives a 38-pixel font and a residual of
            // 37.6 / 38 ≈ 0.989.
            const int pixels = std::max(1, int(std::lround(wanted)));
            m_font = fontSpec.toQFont();
            m_font.setPixelSize(pixels);
            m_residual = wanted / pixels;
            m_spec = fontSpec;
            // Metrics belong to the old font; advance rebuilds them only when a centred or
            // right-aligned text needs them.
            m_metrics.reset();
            m_valid = true;
        }
        *residual = m_residual;
        return m_font;
    }

    // The line's advance in the device's own units, before the residual scale.
    double advance(const QString& line, QPaintDevice* device)
    {
        // The metrics take the device passed on first use after a font change.
        if (!m_metrics)
            m_metrics.emplace(m_font, device);
        return m_metrics->horizontalAdvance(line);
    }

private:
    const PageScale& m_scale;
    ReportFont m_spec;
    QFont m_font;
    double m_residual = 1;
    bool m_valid = false;
    std::optional<QFontMetricsF> m_metrics;
};

void paintText(QPainter& painter, const RenderedItem& item, const PageScale& scale, FontCache& fonts)
{
    double residual = 1;
    const QFont& font = fonts.font(item.font, &residual);
    // Setting the font only when it differs avoids repeated font changes on the painter across
    // thousands of fields.
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(item.font.color);
    // Residuals within 1e-3 of 1 draw directly, without the save, scale and restore below.
    const bool exact = std::abs(residual - 1) < 1e-3;
    const QRectF rect = scale.map(item.rect);
    for (int i = 0; i < item.lines.size(); ++i) {
        const QString& line = item.lines[i];
        if (line.isEmpty())
            continue;
        // Baselines come from the layout's ascent and line height in mm, so lines land where the
        // layout broke them, whatever the device font's own spacing.
        const double baseline = scale.map(QPointF(0, item.rect.top() + item.ascent + i * item.lineHeight)).y();
        double x = rect.left();
        if (item.align == Align::Center || item.align == Align::Right) {
            // The advance is in unscaled device units, so multiplying by the residual gives the
            // painted width used for centring or right alignment.
            const double width = fonts.advance(line, painter.device()) * residual;
            x = item.align == Align::Right ? rect.right() - width : rect.left() + (rect.width() - width) / 2;
        }
        if (exact) {
            painter.drawText(QPointF(x, baseline), line);
            continue;
        }
        // Scaling about the baseline point shrinks or grows the glyphs in place without moving the
        // start of the line.
        painter.save();
        painter.translate(x, baseline);
        painter.scale(residual, residual);
        painter.drawText(QPointF(0, 0), line);
        painter.restore();
    }
}

// Runs were placed by the layout, word by word where a line is justified: each is drawn where it stands.
void paintRuns(QPainter& painter, const RenderedItem& item, const PageScale& scale, FontCache& fonts)
{
    for (const TextRun& run : item.runs) {
        double residual = 1;
        const QFont& font = fonts.font(run.font, &residual);
        if (painter.font() != font)
            painter.setFont(font);
        painter.setPen(run.font.color);
        // Run positions are relative to the item's top-left corner, in mm.
        const QPointF at = scale.map(item.rect.topLeft() + QPointF(run.x, run.baseline));
        if (std::abs(residual - 1) < 1e-3) {
            painter.drawText(at, run.text);
            continue;
        }
        painter.save();
        painter.translate(at);
        painter.scale(residual, residual);
        painter.drawText(QPointF(0, 0), run.text);
        painter.restore();
    }
}

QPen penFor(const RenderedItem& item, const PageScale& scale)
{
    // A width of zero or less means no outline, and the callers then skip stroking.
    if (item.penWidth <= 0)
        return Qt::NoPen;
    // Flat caps and mitred joins keep strokes from reaching past their endpoints and corners.
    QPen pen(item.penColor, scale.length(item.penWidth));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    applyLineStyle(pen, item.penStyle, item.penWidth);
    return pen;
}

void paintLine(QPainter& painter, const RenderedItem& item, const PageScale& scale)
{
    const QPen pen = penFor(item, scale);
    if (pen.style() == Qt::NoPen)
        return;
    painter.setPen(pen);
    painter.drawLine(scale.map(item.rect.topLeft()), scale.map(item.rect.bottomRight()));
}

// The outline is drawn inside the rectangle, so the shape covers exactly its rectangle and no more.
void paintRect(QPainter& painter, const RenderedItem& item, const PageScale& scale)
{
    const QRectF rect = scale.map(item.rect.normalized());
    if (item.filled)
        painter.fillRect(rect, item.fillColor);
    const QPen pen = penFor(item, scale);
    if (pen.style() == Qt::NoPen)
        return;
    // Insetting by half the pen width keeps the whole stroke inside the mapped rectangle.
    const double half = pen.widthF() / 2;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(half, half, -half, -half));
}

} // namespace

void paintPage(QPainter& painter, const RenderedDocument& doc, int page, const QRectF& targetPx)
{
    painter.save();
    painter.fillRect(targetPx, Qt::white);
    const QSizeF paper = doc.pageSizeMm();
    // A page out of range or a paper with no size leaves only the white fill.
    if (page < 0 || page >= doc.pages.size() || paper.isEmpty()) {
        painter.restore();
        return;
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Separate x and y scales let a target of another aspect stretch the page to fill it.
    const PageScale scale{targetPx.topLeft(), targetPx.width() / paper.width(), targetPx.height() / paper.height()};
    FontCache fonts(scale);
    for (const RenderedItem& item : doc.pages[page].items) {
        switch (item.kind) {
        case RenderedItem::Kind::Text:
            paintText(painter, item, scale, fonts);
            break;
        case RenderedItem::Kind::Line:
            paintLine(painter, item, scale);
            break;
        case RenderedItem::Kind::Rect:
            paintRect(painter, item, scale);
            break;
        case RenderedItem::Kind::Image:
            if (!item.image.isNull())
                painter.drawImage(scale.map(item.rect), item.image);
            break;
        case RenderedItem::Kind::Runs:
            paintRuns(painter, item, scale, fonts);
            break;
        case RenderedItem::Kind::Path:
        case RenderedItem::Kind::RoundedRect:
        case RenderedItem::Kind::Ellipse:
        case RenderedItem::Kind::Svg:
            paintVector(painter, item, QTransform(scale.x, 0, 0, scale.y, scale.origin.x(), scale.origin.y()));
            break;
        }
    }
    painter.restore();
}

QRectF paperRect(const RenderedDocument& doc, double dpi)
{
    const QSizeF mm = doc.pageSizeMm();
    // Example: 210 mm at 1200 dpi gives 210 × 1200 / 25.4 ≈ 9921 device units.
    return {0, 0, mm.width() * dpi / 25.4, mm.height() * dpi / 25.4};
}

} // namespace report
