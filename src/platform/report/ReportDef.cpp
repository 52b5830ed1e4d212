#include "ReportDef.h"

namespace report {

Element Element::label(const QRectF& rect, const QString& text, const ReportFont& font, Align align)
{
    Element e;
    e.kind = Kind::Text;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.align = align;
    return e;
}

Element Element::data(const QRectF& rect, const QString& field, const ReportFont& font, Align align,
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

Element Element::sys(const QRectF& rect, SystemField what, const QString& prefix, const ReportFont& font, Align align)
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

Element Element::formatted(const QRectF& rect, const QString& field, const ReportFont& font, Align align)
{
    Element e;
    e.kind = Kind::RichText;
    e.rect = rect;
    e.field = field;
    e.font = font;
    e.align = align;
    e.wordWrap = true;
    e.canGrow = true;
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

Element Element::total(const QRectF& rect, Aggregate::Function function, const QString& field, Aggregate::Scope scope,
                       const QString& format, const ReportFont& font, Align align)
{
    Element e;
    e.kind = Kind::Aggregate;
    e.rect = rect;
    e.field = field;
    e.format = format;
    e.font = font;
    e.align = align;
    e.aggregate.function = function;
    e.aggregate.scope = scope;
    return e;
}

// Letter (215.9 x 279.4 mm), 4 mm side margins and 12 mm between the two columns: each column is
// (215.9 - 2 x 4 - 12) / 2 = 97.95 mm, so a label 97.9 mm wide starts every 97.9 + 12 = 109.9 mm across. Ten rows of
// 25.4 mm touching one another under a 12.5 mm top margin end at 266.5 mm, inside the 12.5 mm bottom margin
// (279.4 - 12.5 = 266.9). These are the sheet's left margin, top margin and column spacing that the label settings
// (EtiqLeft, EtiqTop, EtiqEpaco) name.
LabelSheet LabelSheet::standard()
{
    LabelSheet s;
    s.paper = QPageSize::Letter;
    s.columns = 2;
    s.rows = 10;
    s.labelSize = QSizeF(97.9, 25.4);
    s.pitch = QSizeF(97.9 + 12.0, 25.4);
    s.left = 4.0;
    s.top = 12.5;
    s.order = DetailColumns::Order::AcrossThenDown;
    return s;
}

} // namespace report
