/*
 * Sets plain text justified. Line endings are made uniform, each paragraph is laid out with
 * TextMeasurer in the element's font and width, and each line becomes a Runs item placed row by
 * row below the previous one. A spread line gets one run per word with equal gaps between words; a
 * paragraph's last line, and a line of fewer than two words, is one run at x 0.
 */
#include "JustifiedText.h"

#include "TextMeasurer.h"

#include <QRegularExpression>

namespace report {

QVector<RenderedItem> JustifiedText::lines(const Element& e, const QString& text)
{
    const TextMeasurer& measurer = TextMeasurer::instance();
    const double width = e.rect.width();
    QString normalized = text;
    // "\r\n" is replaced first, so one break does not become two.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    QVector<RenderedItem> out;
    int row = 0;
    for (const QString& paragraph : normalized.split(u'\n')) {
        const TextMeasurer::Lines laid = measurer.layout(paragraph, e.font, width, e.wordWrap);
        // row keeps counting across paragraphs, so each paragraph follows the one above.
        for (int i = 0; i < laid.lines.size(); ++i, ++row) {
            const QString& line = laid.lines[i];
            RenderedItem item;
            item.kind = RenderedItem::Kind::Runs;
            item.rect = QRectF(e.rect.left(), e.rect.top() + row * laid.lineHeight, width, laid.lineHeight);
            item.lines = QStringList{line};
            item.font = e.font;
            item.align = Align::Justify;
            item.lineHeight = laid.lineHeight;
            item.ascent = laid.ascent;
            static const QRegularExpression space(QStringLiteral("\\s+"));
            const QStringList words = line.split(space, Qt::SkipEmptyParts);
            const bool last = i == laid.lines.size() - 1;
            if (last || words.size() < 2) {
                // An empty line still gives an item to keep its row, only without runs.
                if (!line.isEmpty())
                    item.runs.append({line, e.font, 0, laid.ascent});
                out.append(item);
                continue;
            }
            double inked = 0;
            QVector<double> widths;
            for (const QString& word : words) {
                widths.append(measurer.width(word, e.font));
                inked += widths.last();
            }
            // Example: width 100 and words 20, 30 and 10 wide give a gap of 20 and x at 0, 40 and
            // 90, so the last word ends at 100.
            const double gap = (width - inked) / (words.size() - 1);
            double x = 0;
            for (int w = 0; w < words.size(); ++w) {
                item.runs.append({words[w], e.font, x, laid.ascent});
                x += widths[w] + gap;
            }
            out.append(item);
        }
    }
    return out;
}

} // namespace report
