/*
 * Turns a laid-out document back into facts a reader or a test can check: the paper size in
 * millimetres as oriented, the text lines of one page, and a listing with one line per item. dump
 * walks the pages in order and each page's items in placing order. It formats every rectangle
 * through box and every shape's pen style and fill through stroke, so all item kinds print their
 * places the same way.
 */
#include "RenderedDocument.h"

namespace report {

QSizeF RenderedDocument::pageSizeMm() const
{
    // Qt gives the size for portrait, so landscape swaps it: A4's 210 x 297 mm becomes 297 x 210
    // mm.
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QStringList RenderedDocument::pageTexts(int page) const
{
    QStringList out;
    // A page outside the document gives an empty list rather than failing.
    if (page < 0 || page >= pages.size())
        return out;
    // Runs items count as text too, since their `lines` hold the line's text.
    for (const RenderedItem& item : pages[page].items)
        if (item.kind == RenderedItem::Kind::Text || item.kind == RenderedItem::Kind::Runs)
            out += item.lines;
    return out;
}

static QString box(const QRectF& r)
{
    // One decimal for each value: a 40 x 5 mm rectangle at (10, 20) gives "10.0,20.0 40.0x5.0".
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

// What sets an outline apart from a plain thin black one: " dashed", " filled".
static QString stroke(const RenderedItem& item)
{
    QString out;
    if (item.penStyle == LineStyle::Dashed)
        out += QStringLiteral(" dashed");
    else if (item.penStyle == LineStyle::Dotted)
        out += QStringLiteral(" dotted");
    // The fill comes after the style, so a dashed filled shape gives " dashed filled", and a solid
    // unfilled one adds nothing.
    if (item.filled)
        out += QStringLiteral(" filled");
    return out;
}

QString RenderedDocument::dump() const
{
    QStringList out;
    for (int p = 0; p < pages.size(); ++p) {
        // Pages are counted from 1 in the listing, though they are indexed from 0.
        out.append(QStringLiteral("page %1").arg(p + 1));
        for (const RenderedItem& item : pages[p].items) {
            switch (item.kind) {
            case RenderedItem::Kind::Text:
                // Lines are joined with "|": a text broken into "A" and "B" lists as 'A|B'.
                out.append(QStringLiteral("text %1 '%2'").arg(box(item.rect), item.lines.join(QStringLiteral("|"))));
                break;
            case RenderedItem::Kind::Line:
                out.append(QStringLiteral("line %1").arg(box(item.rect)) + stroke(item));
                break;
            case RenderedItem::Kind::Rect:
                out.append(QStringLiteral("rect %1").arg(box(item.rect)) + stroke(item));
                break;
            case RenderedItem::Kind::Image:
                out.append(QStringLiteral("image %1 %2x%3")
                               .arg(box(item.rect))
                               .arg(item.image.width())
                               .arg(item.image.height()));
                break;
            case RenderedItem::Kind::Runs:
                out.append(QStringLiteral("runs %1 '%2'").arg(box(item.rect), item.lines.join(QStringLiteral("|"))));
                break;
            case RenderedItem::Kind::Path:
                // Pen width with two decimals, then the path's element count, so a changed outline
                // shows up as a changed count.
                out.append(QStringLiteral("path %1 pen %2 %3 elements")
                               .arg(box(item.rect))
                               .arg(item.penWidth, 0, 'f', 2)
                               .arg(item.path.elementCount()) +
                           stroke(item));
                break;
            case RenderedItem::Kind::RoundedRect:
                out.append(QStringLiteral("roundrect %1 pen %2 radius %3")
                               .arg(box(item.rect))
                               .arg(item.penWidth, 0, 'f', 2)
                               .arg(item.radius, 0, 'f', 1) +
                           stroke(item));
                break;
            case RenderedItem::Kind::Ellipse:
                out.append(QStringLiteral("ellipse %1 pen %2").arg(box(item.rect)).arg(item.penWidth, 0, 'f', 2) +
                           stroke(item));
                break;
            case RenderedItem::Kind::Svg:
                out.append(QStringLiteral("svg %1").arg(box(item.rect)));
                break;
            }
        }
    }
    // One entry per line, with no newline after the last.
    return out.join(u'\n');
}

} // namespace report
