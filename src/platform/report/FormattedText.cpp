/*
 * Lays out formatted or plain text with a QTextDocument on the reference measuring device, then
 * turns each laid-out line into a Runs item: text pieces with their own font and an x position,
 * all in mm. The document gets zero margin and the caller's font, alignment and wrapping. Font
 * families are swapped for resolved ones, so measuring and drawing use the same glyphs. addRuns
 * cuts each line at format changes, and at words when the line is justified, and places every
 * piece where the layout put it. A list item's first line gets its marker as an extra run to its
 * left.
 */
#include "FormattedText.h"

#include "TextMeasurer.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

namespace report {

namespace {

// Layout works in pixels of the reference device; mm() converts them back using 25.4 mm per inch.
constexpr double PxPerMm = TextMeasurer::ReferenceDpi / 25.4;

double mm(double px)
{
    return px / PxPerMm;
}

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Justify:
        return Qt::AlignJustify;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

ReportFont fontOf(const QTextCharFormat& format, const ReportFont& fallback)
{
    const QFont f = format.font();
    ReportFont out;
    out.family = f.family().isEmpty() ? fallback.family : f.family();
    // An empty family or a size not given in points falls back to the caller's font.
    out.pointSize = f.pointSizeF() > 0 ? f.pointSizeF() : fallback.pointSize;
    out.bold = f.bold();
    out.italic = f.italic();
    out.underline = f.underline();
    // The fallback colour applies when the format sets no foreground brush.
    out.color = format.foreground().style() == Qt::NoBrush ? fallback.color : format.foreground().color();
    return out;
}

// The families the text names are swapped for the installed ones the painter will use, so measuring and
// drawing pick the same glyphs.
void resolveFamilies(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString family = fragment.charFormat().font().family();
            const QString resolved = FontTable::resolve(family);
            // Fragments with no family, or whose family is already the resolved one, are left
            // alone.
            if (family.isEmpty() || resolved == family)
                continue;
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setFontFamilies(QStringList{resolved});
            cursor.mergeCharFormat(format);
        }
    }
}

QString markerOf(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    // Called only for blocks in a list. Bullet styles map to fixed characters; the other styles
    // use the list's own item text, such as its number.
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("\u2022");
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25e6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25aa");
    default:
        return list->itemText(block);
    }
}

// One line of a block as runs; a justified line gets one run per word, placed where the layout spread it.
void addRuns(RenderedItem& item, const QTextBlock& block, const QTextLine& line, double left, double baseline,
             bool spread, const ReportFont& fallback)
{
    const QString text = block.text();
    const int start = line.textStart(), end = line.textStart() + line.textLength();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Fragment positions count from the document's start, so subtracting the block's position
        // makes them block-relative before they are clipped to this line.
        const int from = std::max(start, fragment.position() - block.position());
        const int to = std::min(end, fragment.position() + fragment.length() - block.position());
        if (from >= to)
            continue;
        const ReportFont font = fontOf(fragment.charFormat(), fallback);
        int pos = from;
        while (pos < to) {
            while (pos < to && text.at(pos).isSpace())
                ++pos;
            int stop = pos;
            // A spread line takes one word per piece; otherwise the rest of the fragment is one
            // piece.
            if (spread)
                while (stop < to && !text.at(stop).isSpace())
                    ++stop;
            else
                stop = to;
            // Line separators, which come from forced breaks, print as spaces.
            const QString piece = text.mid(pos, stop - pos).trimmed().replace(QChar::LineSeparator, u' ');
            if (!piece.isEmpty())
                item.runs.append({piece, font, mm(left + line.cursorToX(pos)), baseline});
            pos = stop;
        }
    }
}

} // namespace

FormattedText::Laid FormattedText::layout(const QString& text, const ReportFont& font, double widthMm, Align align)
{
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    // Measuring on the shared device keeps these sizes consistent with TextMeasurer's.
    doc.documentLayout()->setPaintDevice(TextMeasurer::instance().device());
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font.toQFont());
    QTextOption option = doc.defaultTextOption();
    option.setAlignment(alignmentOf(align));
    // A word wider than the box still breaks inside the word.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    // Qt::mightBeRichText is a heuristic: text that looks like markup is read as HTML, anything
    // else as plain text.
    if (Qt::mightBeRichText(text))
        doc.setHtml(text);
    else
        doc.setPlainText(text);
    resolveFamilies(doc);
    doc.setTextWidth(widthMm * PxPerMm);

    Laid out;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // The whole document's height, block spacing included.
    out.height = mm(layout->documentSize().height());
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        // Line positions are relative to their block, so each line adds this origin.
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const ReportFont blockFont = fontOf(block.charFormat(), font);
        const QTextBlockFormat format = block.blockFormat();
        const Qt::Alignment alignment =
            format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : option.alignment();
        const bool justified = (alignment & Qt::AlignJustify) == Qt::AlignJustify;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            RenderedItem item;
            item.kind = RenderedItem::Kind::Runs;
            // Every item spans the full width from x 0; each run carries its own x.
            item.rect = QRectF(0, mm(origin.y() + line.y()), widthMm, mm(line.height()));
            item.font = blockFont;
            item.align = align;
            item.lineHeight = mm(line.height());
            item.ascent = mm(line.ascent());
            const int end = line.textStart() + line.textLength();
            // A line ending in a forced break is not spread, like a paragraph's last line.
            const bool broken = end > 0 && block.text().at(end - 1) == QChar::LineSeparator;
            const bool spread = justified && i < lines->lineCount() - 1 && !broken;
            // The runs get the caller's font as fallback, not the block's.
            addRuns(item, block, line, origin.x(), item.ascent, spread, font);
            QString shown = block.text().mid(line.textStart(), line.textLength()).trimmed();
            shown.replace(QChar::LineSeparator, u' ');
            if (i == 0 && block.textList()) {
                const QString marker = markerOf(block);
                const TextMeasurer& measurer = TextMeasurer::instance();
                // The marker is set left of the line's start by the width of the marker and a
                // space.
                const double x = mm(origin.x() + line.x()) - measurer.width(marker + u' ', blockFont);
                item.runs.prepend({marker, blockFont, x, item.ascent});
                shown = marker + u' ' + shown;
            }
            // A line with neither visible text nor a marker gives no item.
            if (item.runs.isEmpty())
                continue;
            item.lines = QStringList{shown};
            out.lines.append(item);
        }
    }
    return out;
}

} // namespace report
