#include "ReportDef.h"

#include <QFile>

namespace report {

Element Element::shape(const QPainterPath& path, const QPointF& origin, double penWidth)
{
    Element e;
    e.kind = Kind::Path;
    const QRectF bounds = path.boundingRect();
    // The rect reaches from the origin to the path's far corner, so a band can grow around it.
    e.rect = QRectF(origin, QSizeF(std::max(0.0, bounds.right()), std::max(0.0, bounds.bottom())));
    e.path = path;
    e.penWidth = penWidth;
    return e;
}

Element Element::roundedBox(const QRectF& rect, double radius, double penWidth)
{
    Element e;
    e.kind = Kind::RoundedRect;
    e.rect = rect;
    e.radius = radius;
    e.penWidth = penWidth;
    return e;
}

Element Element::ellipse(const QRectF& rect, double penWidth)
{
    Element e;
    e.kind = Kind::Ellipse;
    e.rect = rect;
    e.penWidth = penWidth;
    return e;
}

Element Element::svgPicture(const QRectF& rect, const QByteArray& svg, ImageFit fit)
{
    Element e;
    e.kind = Kind::Svg;
    e.rect = rect;
    e.svg = svg;
    e.fit = fit;
    return e;
}

// A file that cannot be read leaves the element empty: it prints nothing, like a picture that does not load.
Element Element::svgFile(const QRectF& rect, const QString& path, ImageFit fit)
{
    QFile file(path);
    return svgPicture(rect, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), fit);
}

Element Element::barcode(const QRectF& rect, const QString& field, const Ean13Style& style)
{
    Element e;
    e.kind = Kind::Ean13;
    e.rect = rect;
    e.field = field;
    e.ean13 = style;
    e.font.pointSize = 8;
    return e;
}

} // namespace report
