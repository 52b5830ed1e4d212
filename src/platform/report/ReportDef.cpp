#include "ReportDef.h"

namespace report {

Element Element::label(const QRectF& rect, const QString& text, const FontSpec& font, Align align)
{
    Element e;
    e.kind = Kind::Text;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.align = align;
    return e;
}

Element Element::data(const QRectF& rect, const QString& field, const FontSpec& font, Align align,
                      const QString& format)
{
    Element e;
    e.kind = Kind::Field;
    e.rect = rect;
    e.field = field;
    e.font = font;
    e.align = align;
    e.format = format;
    return e;
}

Element Element::sys(const QRectF& rect, SystemField what, const QString& prefix, const FontSpec& font, Align align)
{
    Element e;
    e.kind = Kind::System;
    e.rect = rect;
    e.system = what;
    e.text = prefix;
    e.font = font;
    e.align = align;
    return e;
}

Element Element::picture(const QRectF& rect, const QImage& image, ImageFit fit)
{
    Element e;
    e.kind = Kind::Image;
    e.rect = rect;
    e.image = image;
    e.fit = fit;
    return e;
}

Element Element::line(const QPointF& from, const QPointF& to, double penWidth)
{
    Element e;
    e.kind = Kind::Line;
    e.rect = QRectF(from, to);
    e.penWidth = penWidth;
    return e;
}

Element Element::box(const QRectF& rect, double penWidth)
{
    Element e;
    e.kind = Kind::Rect;
    e.rect = rect;
    e.penWidth = penWidth;
    return e;
}

LabelSheet LabelSheet::standard() { return LabelSheet{}; }

} // namespace report
