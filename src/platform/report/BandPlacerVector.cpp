/*
 * Places the elements that prepare() hands to placeVector(). Plain shapes copy the element's box,
 * pen, radius and path into one item. SVG pictures come from the row or from the element and are
 * scaled into the box. EAN-13 codes become filled bar rectangles plus optional digit texts.
 * Renderers for fixed SVGs are kept in m_svgs, so each one is parsed once.
 */
#include "BandPlacer.h"

#include <QFile>
#include <QSvgRenderer>

namespace report {

namespace {

RenderedItem::Kind shapeKind(Element::Kind kind)
{
    switch (kind) {
    case Element::Kind::RoundedRect:
        return RenderedItem::Kind::RoundedRect;
    case Element::Kind::Ellipse:
        return RenderedItem::Kind::Ellipse;
    // Path, the only other kind placeVector() passes here, draws as a path.
    default:
        return RenderedItem::Kind::Path;
    }
}

std::shared_ptr<QSvgRenderer> load(const QByteArray& bytes)
{
    // Empty or unparsable bytes give a null pointer, which callers treat as no picture.
    if (bytes.isEmpty())
        return {};
    auto renderer = std::make_shared<QSvgRenderer>(bytes);
    return renderer->isValid() ? renderer : nullptr;
}

QByteArray svgBytes(const QVariant& v)
{
    // Bytes are used as they are and a string is read as a file path; any other type, or a file
    // that cannot be opened, gives empty bytes.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    const QString path = v.typeId() == QMetaType::QString ? v.toString().trimmed() : QString();
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isGuard(int module)
{
    // In EAN-13's 95 modules these are the start guard (0 to 2), the centre guard (45 to 49) and
    // the end guard (from 92); their bars may be drawn longer.
    return module < 3 || (module >= 45 && module < 50) || module >= 92;
}

} // namespace

void BandPlacer::placeVector(const Element& e, const RowContext& row, QVector<RenderedItem>& items) const
{
    if (e.kind == Element::Kind::Ean13) {
        placeEan13(e, row, items);
        return;
    }
    RenderedItem item;
    if (e.kind == Element::Kind::Svg) {
        if (placeSvg(e, row, item))
            items.append(item);
        return;
    }
    item.kind = shapeKind(e.kind);
    item.rect = e.rect;
    applyPen(item, e);
    item.radius = e.radius;
    item.path = e.path;
    items.append(item);
}

std::shared_ptr<QSvgRenderer> BandPlacer::svgRenderer(const Element& e, const RowContext& row) const
{
    // A field that yields no valid picture falls back to the element's fixed SVG.
    if (!e.field.isEmpty())
        if (auto fromRow = load(svgBytes(row.value(e.field))))
            return fromRow;
    if (e.svg.isEmpty())
        return {};
    // A fixed picture comes back on every row and page: parsed once, its bytes shared by every copy of the element.
    auto it = m_svgs.constFind(e.svg.constData());
    if (it == m_svgs.constEnd())
        it = m_svgs.insert(e.svg.constData(), load(e.svg));
    return *it;
}

bool BandPlacer::placeSvg(const Element& e, const RowContext& row, RenderedItem& item) const
{
    item.svg = svgRenderer(e, row);
    if (!item.svg || e.rect.isEmpty())
        return false;
    item.kind = RenderedItem::Kind::Svg;
    item.rect = e.rect;
    QSizeF natural = item.svg->viewBoxF().size();
    // Without a view box the renderer's default size gives the aspect ratio; if that is empty too,
    // the picture fills the whole box.
    if (natural.isEmpty())
        natural = item.svg->defaultSize();
    if (e.fit == ImageFit::Proportional && !natural.isEmpty()) {
        item.rect = QRectF(QPointF(0, 0), natural.scaled(e.rect.size(), Qt::KeepAspectRatio));
        item.rect.moveCenter(e.rect.center());
    }
    return true;
}

// One filled rectangle per run of dark modules, from the quiet zone's end; the digits in three groups under them.
void BandPlacer::placeEan13(const Element& e, const RowContext& row, QVector<RenderedItem>& items) const
{
    // Same source rule as rich text: the fixed text only when neither a field nor a compute
    // function is set.
    const Ean13Code code = ean13Modules(e.field.isEmpty() && !e.compute ? e.text : fieldText(e, row));
    if (!code.isValid())
        return;
    const Ean13Style& style = e.ean13;
    const double module = style.moduleWidth;
    // Digits are drawn only when the style asks for them, and their line height is taken off the
    // bar height.
    const FontMetrics* digits = style.digits ? &metrics(e.font) : nullptr;
    const double textHeight = digits ? digits->lineHeight : 0;
    // For example, a 25 mm box with a 3 mm digit line and no set bar height gives 22 mm bars.
    const double barHeight = style.barHeight > 0 ? style.barHeight : std::max(0.0, e.rect.height() - textHeight);
    // Long guards reach halfway into the digit line: 22 + 1.5 = 23.5 mm in the example above.
    const double guardHeight = style.longGuards && digits ? barHeight + textHeight / 2 : barHeight;
    const double left = e.rect.left() + Ean13Style::QuietModules * module;
    const double top = e.rect.top();

    // Neighbouring dark modules merge into one rectangle: three dark modules from index 3 give one
    // bar three modules wide at left + 3 * module.
    for (int i = 0; i < code.modules.size();) {
        if (code.modules[i] != u'1') {
            ++i;
            continue;
        }
        int end = i;
        while (end < code.modules.size() && code.modules[end] == u'1')
            ++end;
        RenderedItem bar;
        bar.kind = RenderedItem::Kind::Rect;
        // The first module of the run decides whether the bar gets the guard height.
        bar.rect = QRectF(left + i * module, top, (end - i) * module, isGuard(i) ? guardHeight : barHeight);
        bar.penWidth = 0;
        bar.filled = true;
        // Bars are filled with the element's pen colour and have no outline.
        bar.fillColor = e.penColor;
        items.append(bar);
        i = end;
    }
    if (!digits)
        return;

    const auto text = [&](const QRectF& rect, const QString& line, Align align) {
        RenderedItem item;
        item.kind = RenderedItem::Kind::Text;
        item.rect = rect;
        item.lines = QStringList{line};
        item.font = e.font;
        item.align = align;
        item.lineHeight = digits->lineHeight;
        item.ascent = digits->ascent;
        items.append(item);
    };
    const double textTop = top + barHeight;
    // The first digit ends a module short of the start guard; each group of six sits between the guards.
    text(QRectF(e.rect.left(), textTop, (Ean13Style::QuietModules - 1) * module, textHeight), code.digits.left(1),
         Align::Right);
    // Each group is six digits of seven modules, 42 in all; the left group starts after the
    // 3-module start guard and the right group after the centre guard, which ends at module 50.
    text(QRectF(left + 3 * module, textTop, 42 * module, textHeight), code.digits.mid(1, 6), Align::Center);
    text(QRectF(left + 50 * module, textTop, 42 * module, textHeight), code.digits.mid(7, 6), Align::Center);
}

} // namespace report
