/*
 * Turns a band definition into positioned rendered items for one row. prepare() walks the elements
 * in order, builds an item for each according to its kind, and raises the band's height for text
 * that grows. System fields whose page number or page count is still unknown are listed in
 * pending, so the pager can set their text later with setText(). Text is measured in measure(),
 * which skips the measurer for single unwrapped lines by using per-font metrics and caches wrapped
 * fixed texts. Both caches are mutable, so the const methods can fill them. Vector shapes, SVG
 * pictures and bar codes go to placeVector().
 */
#include "BandPlacer.h"

#include "Aggregates.h"
#include "BandFormat.h"
#include "FormattedText.h"
#include "JustifiedText.h"

namespace report {

namespace {

QString counted(const Element& e, int value)
{
    // A counter uses the element's format only when that format is a number picture; otherwise it
    // prints plain decimal digits.
    return BandFormat::isNumberPicture(e.format) ? BandFormat::number(QString::number(value), e.format)
                                                 : QString::number(value);
}

QString clock(const Element& e, const QDateTime& at, const QString& standard)
{
    // An invalid print time gives an empty value, so only the element's own text prints; an empty
    // format falls back to the default pattern passed in.
    return at.isValid() ? at.toString(e.format.isEmpty() ? standard : e.format) : QString();
}

bool hasBreak(const QString& text)
{
    // Either line-ending character means the text has to be measured into several lines.
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

std::optional<QString> BandPlacer::systemText(const Element& e, const RowContext& row, const PrintCounters& c)
{
    QString value;
    switch (e.system) {
    case SystemField::PageNumber:
        // Returning no value, rather than empty text, makes prepare() lay the item out and list it
        // for later filling.
        if (c.page <= 0)
            return {};
        value = counted(e, c.page);
        break;
    case SystemField::PageCount:
        if (c.pageCount <= 0)
            return {};
        value = counted(e, c.pageCount);
        break;
    case SystemField::RecordNumber:
        // Rows count from zero, so row 4 prints 5; bands without a row of their own (row.row < 0)
        // use the counter instead.
        value = counted(e, row.row >= 0 ? row.row + 1 : c.recordNumber);
        break;
    case SystemField::RecordCount:
        value = counted(e, c.recordCount);
        break;
    case SystemField::Date:
        value = clock(e, c.printedAt, QStringLiteral("dd/MM/yyyy"));
        break;
    case SystemField::Time:
        value = clock(e, c.printedAt, QStringLiteral("HH:mm:ss"));
        break;
    case SystemField::DateTime:
        value = clock(e, c.printedAt, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        break;
    }
    // The element's text is a prefix: the text "Page " on page 3 gives "Page 3".
    return e.text + value;
}

PreparedBand BandPlacer::prepare(const Band& band, const RowContext& row, const PrintCounters& counters) const
{
    PreparedBand out;
    // The band starts at its designed height; growing items can only raise it.
    out.height = band.height;
    for (const Element& e : band.elements) {
        RenderedItem item;
        switch (e.kind) {
        case Element::Kind::Text:
        case Element::Kind::Field: {
            const QString text = e.kind == Element::Kind::Text ? e.text : fieldText(e, row);
            // An empty value adds no item, so nothing is drawn and the band does not grow for it.
            if (text.isEmpty())
                continue;
            // A band that can grow lets its word-wrapped elements grow even when the element
            // itself cannot.
            const bool grow = e.canGrow || (band.canGrow && e.wordWrap);
            item = textItem(e, text, grow);
            if (grow) {
                // Item rects are relative to the band's top, so the item's bottom is directly the
                // height the band needs.
                out.height = std::max(out.height, item.rect.bottom());
                // flows is set only for a real overflow past the designed box, which lets the
                // pager cut the band at a line; the tolerance keeps rounding errors from setting
                // it.
                out.flows = out.flows || item.rect.height() > e.rect.height() + 0.001;
            }
            // Justified text of several lines is replaced by the per-line items JustifiedText
            // builds; the measured item only served to work out the height.
            if (e.align == Align::Justify && item.lines.size() > 1) {
                out.items += JustifiedText::lines(e, text);
                continue;
            }
            break;
        }
        case Element::Kind::RichText:
            placeFormatted(e, band, row, out);
            continue;
        case Element::Kind::System: {
            const std::optional<QString> text = systemText(e, row, counters);
            if (!text) {
                // A stand-in for the number to come; system fields never grow, so the band's height holds.
                item = textItem(e, e.text + QStringLiteral("0"), false);
                // The index is that of the item appended at the end of this loop pass, which put()
                // later offsets by where the band lands.
                out.pending.append({int(out.items.size()), &e});
            } else if (text->isEmpty()) {
                continue;
            } else {
                item = textItem(e, *text, false);
            }
            break;
        }
        case Element::Kind::Image:
            if (!placePicture(e, row, item))
                continue;
            break;
        case Element::Kind::Line:
        case Element::Kind::Rect:
            item.kind = e.kind == Element::Kind::Line ? RenderedItem::Kind::Line : RenderedItem::Kind::Rect;
            item.rect = e.rect;
            applyPen(item, e);
            break;
        case Element::Kind::Aggregate: {
            // Without aggregate values an aggregate element prints nothing.
            const QString text = counters.aggregates ? counters.aggregates->text(e) : QString();
            if (text.isEmpty())
                continue;
            item = textItem(e, text, false);
            break;
        }
        case Element::Kind::Path:
        case Element::Kind::RoundedRect:
        case Element::Kind::Ellipse:
        case Element::Kind::Svg:
        case Element::Kind::Ean13:
            placeVector(e, row, out.items);
            continue;
        }
        // Only cases that break reach this line; the ones that continue have added their items
        // already, or none.
        out.items.append(item);
    }
    return out;
}

void BandPlacer::applyPen(RenderedItem& item, const Element& e)
{
    item.penWidth = e.penWidth;
    item.penColor = e.penColor;
    item.filled = e.filled;
    item.fillColor = e.fillColor;
    item.penStyle = e.penStyle;
}

void BandPlacer::setText(RenderedItem& item, const Element& e, const QString& text) const
{
    // The new text is measured again and replaces the lines, while line height and ascent stay as
    // prepared.
    const TextMeasurer::Lines lines = measure(e, text);
    item.lines = lines.lines;
}

void BandPlacer::placeFormatted(const Element& e, const Band& band, const RowContext& row, PreparedBand& out) const
{
    // The fixed text is used only when neither a field nor a compute function is set.
    const QString text = e.field.isEmpty() && !e.compute ? e.text : fieldText(e, row);
    if (text.trimmed().isEmpty())
        return;
    FormattedText::Laid laid = FormattedText::layout(text, e.font, e.rect.width(), e.align);
    // Unlike plain text, rich text in a growing band grows whether or not it wraps.
    const bool grow = e.canGrow || band.canGrow;
    for (RenderedItem& line : laid.lines) {
        // Lines come back relative to the element's box; moving them puts them in band
        // coordinates.
        line.rect.translate(e.rect.topLeft());
        // A fixed box keeps only the lines that fit in it.
        if (!grow && line.rect.bottom() > e.rect.bottom() + 0.001)
            break;
        out.items.append(line);
    }
    if (grow) {
        // For example, an element at 10 mm whose lines take 25 mm makes the band at least 35 mm
        // high.
        out.height = std::max(out.height, e.rect.top() + laid.height);
        out.flows = out.flows || laid.height > e.rect.height() + 0.001;
    }
}

QString BandPlacer::fieldText(const Element& e, const RowContext& row) const
{
    if (e.compute) {
        const QString computed = e.compute(row);
        // A computed value is formatted only when a format is set; a row value always goes through
        // BandFormat::text.
        return e.format.isEmpty() ? computed : BandFormat::text(computed, e.format);
    }
    return BandFormat::text(row.value(e.field), e.format);
}

QImage BandPlacer::picture(const Element& e, const RowContext& row) const
{
    // A row value may be an image, encoded image bytes or a file path; any value that gives no
    // image falls back to the element's fixed image.
    if (!e.field.isEmpty()) {
        const QVariant v = row.value(e.field);
        QImage image;
        if (v.typeId() == QMetaType::QImage)
            image = v.value<QImage>();
        else if (v.typeId() == QMetaType::QByteArray)
            image.loadFromData(v.toByteArray());
        else if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty())
            image.load(v.toString().trimmed());
        if (!image.isNull())
            return image;
    }
    return e.image;
}

bool BandPlacer::placePicture(const Element& e, const RowContext& row, RenderedItem& item) const
{
    item.image = picture(e, row);
    // Nothing is placed for a missing image or a box of zero size.
    if (item.image.isNull() || e.rect.isEmpty())
        return false;
    item.kind = RenderedItem::Kind::Image;
    item.rect = e.rect;
    if (e.fit == ImageFit::Proportional) {
        // For example, a 400 by 200 image in a 50 by 50 mm box scales to 50 by 25 mm, and centring
        // puts its top 12.5 mm down the box.
        const QSizeF fitted = QSizeF(item.image.size()).scaled(e.rect.size(), Qt::KeepAspectRatio);
        item.rect = QRectF(QPointF(0, 0), fitted);
        item.rect.moveCenter(e.rect.center());
    }
    return true;
}

RenderedItem BandPlacer::textItem(const Element& e, const QString& text, bool grow) const
{
    const TextMeasurer::Lines lines = measure(e, text);
    RenderedItem item;
    item.kind = RenderedItem::Kind::Text;
    item.rect = e.rect;
    // A growing item never shrinks below its designed height.
    if (grow)
        item.rect.setHeight(std::max(e.rect.height(), lines.height()));
    item.lines = lines.lines;
    item.font = e.font;
    item.align = e.align;
    item.lineHeight = lines.lineHeight;
    item.ascent = lines.ascent;
    return item;
}

TextMeasurer::Lines BandPlacer::measure(const Element& e, const QString& text) const
{
    // One line that never wraps needs no measuring: only the font's metrics, worked out once per font.
    if (!e.wordWrap && !hasBreak(text)) {
        const FontMetrics& m = metrics(e.font);
        TextMeasurer::Lines out;
        out.lines = QStringList{text};
        out.lineHeight = m.lineHeight;
        out.ascent = m.ascent;
        return out;
    }
    // Only Text elements are cached; other kinds are measured each time.
    if (e.kind != Element::Kind::Text)
        return TextMeasurer::instance().layout(text, e.font, e.rect.width(), e.wordWrap);
    // Fixed texts come back on every page: measure each once.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(e.font.family)
                            .arg(e.font.pointSize)
                            .arg(int(e.font.bold) | int(e.font.italic) << 1 | int(e.font.underline) << 2)
                            .arg(e.rect.width())
                            .arg(int(e.wordWrap))
                            .arg(text);
    // The key holds every input that changes the layout: family, size, the three style flags
    // packed as bits, width, wrap and the text itself.
    auto it = m_wrapped.constFind(key);
    if (it == m_wrapped.constEnd())
        it = m_wrapped.insert(key, TextMeasurer::instance().layout(text, e.font, e.rect.width(), e.wordWrap));
    return *it;
}

const BandPlacer::FontMetrics& BandPlacer::metrics(const ReportFont& font) const
{
    // A linear search over one entry for each distinct font seen so far.
    for (const FontMetrics& m : m_metrics)
        if (m.font == font)
            return m;
    // Laying out an empty string at zero width yields the font's line height and ascent.
    const TextMeasurer::Lines probe = TextMeasurer::instance().layout(QString(), font, 0, false);
    m_metrics.append({font, probe.lineHeight, probe.ascent});
    return m_metrics.last();
}

} // namespace report
