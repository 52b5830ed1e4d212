/*
 * Paints vector items in millimetre coordinates. The outline pen has flat caps, mitred joins and a
 * dash pattern set in mm. The item is then drawn as an inset shape, a path or an SVG under the
 * given transform.
 */
#include "VectorPainter.h"

#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

namespace report {

namespace {

constexpr double DashMm = 2.0;
constexpr double DashGapMm = 1.0;
constexpr double DotPitchMm = 1.0;
constexpr double DotMm = 0.3;    // or the pen's width, when wider
constexpr double DotGapMm = 0.3; // at least

// In mm: the painter is already scaled to millimetres.
QPen outline(const RenderedItem& item)
{
    if (item.penWidth <= 0)
        return Qt::NoPen;
    QPen pen(item.penColor, item.penWidth);
    // Flat caps keep each dash at exactly the pattern's length instead of extending it at both
    // ends.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    applyLineStyle(pen, item.penStyle, item.penWidth);
    return pen;
}

} // namespace

void applyLineStyle(QPen& pen, LineStyle style, double penWidthMm)
{
    if (style == LineStyle::Solid || penWidthMm <= 0)
        return;
    // The pattern counts in pen widths.
    const double w = penWidthMm;
    if (style == LineStyle::Dashed)
        pen.setDashPattern({DashMm / w, DashGapMm / w});
    else {
        const double dot = std::max(DotMm, w);
        // The dot is at least DotMm and the gap fills out a 1 mm pitch: at 0.2 mm the pattern is
        // 1.5 and 3.5 widths (0.3 mm on, 0.7 mm off); at 0.5 mm both are 1 width.
        pen.setDashPattern({dot / w, std::max(DotGapMm, DotPitchMm - dot) / w});
    }
}

void paintVector(QPainter& painter, const RenderedItem& item, const QTransform& mmToDevice)
{
    painter.save();
    // This is combined with the painter's current transform; restore undoes it.
    painter.setTransform(mmToDevice, true);
    if (item.kind == RenderedItem::Kind::Svg) {
        // An SVG ignores pen and fill and is drawn into its rect.
        if (item.svg)
            item.svg->render(&painter, item.rect);
        painter.restore();
        return;
    }
    const QPen pen = outline(item);
    painter.setPen(pen);
    painter.setBrush(item.filled ? QBrush(item.fillColor) : QBrush(Qt::NoBrush));
    // Outlines stay inside their rectangle, as a Rect's does.
    const double half = pen.style() == Qt::NoPen ? 0 : item.penWidth / 2;
    const QRectF inner = item.rect.normalized().adjusted(half, half, -half, -half);
    switch (item.kind) {
    case RenderedItem::Kind::RoundedRect: {
        const double r = std::max(0.0, item.radius - half);
        painter.drawRoundedRect(inner, r, r);
        break;
    }
    case RenderedItem::Kind::Ellipse:
        painter.drawEllipse(inner);
        break;
    case RenderedItem::Kind::Path:
        // A path keeps its own coordinates from the rect's top-left and is not inset by the pen.
        painter.translate(item.rect.topLeft());
        painter.drawPath(item.path);
        break;
    default:
        break;
    }
    painter.restore();
}

} // namespace report
