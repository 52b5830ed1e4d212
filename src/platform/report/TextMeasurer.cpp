/*
 * Measures and wraps text in millimetres on a hidden 1×1 image set to the reference DPI, so no
 * screen or printer affects the results. One shared instance is built on first use. layout splits
 * text into paragraphs at line breaks and fills each line with as many whole words as fit. A word
 * that is wider than the box on its own is cut.
 */
#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace report {

namespace {

constexpr double MmPerInch = 25.4;

double toMm(double pixels)
{
    // At 1200 dpi, 1200 px is 25.4 mm.
    return pixels * MmPerInch / TextMeasurer::ReferenceDpi;
}

} // namespace

TextMeasurer::TextMeasurer() : m_device(1, 1, QImage::Format_ARGB32)
{
    // 1200 / 25.4 × 1000 ≈ 47244.1, rounded to 47244 dots per metre.
    const int dotsPerMeter = int(TextMeasurer::ReferenceDpi / MmPerInch * 1000.0 + 0.5);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

const TextMeasurer& TextMeasurer::instance()
{
    static const TextMeasurer measurer;
    return measurer;
}

double TextMeasurer::width(const QString& text, const ReportFont& font) const
{
    return toMm(QFontMetricsF(font.toQFont(), &m_device).horizontalAdvance(text));
}

double TextMeasurer::lineHeight(const ReportFont& font) const
{
    return toMm(QFontMetricsF(font.toQFont(), &m_device).lineSpacing());
}

TextMeasurer::Lines TextMeasurer::layout(const QString& text, const ReportFont& font, double widthMm,
                                         bool wordWrap) const
{
    const QFontMetricsF fm(font.toQFont(), &m_device);
    Lines out;
    out.lineHeight = toMm(fm.lineSpacing());
    out.ascent = toMm(fm.ascent());
    const auto advance = [&fm](const QString& s) { return toMm(fm.horizontalAdvance(s)); };
    const auto push = [&out, &advance](const QString& line) {
        out.lines.append(line);
        out.widest = std::max(out.widest, advance(line));
    };

    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalized.split(u'\n')) {
        // An empty paragraph measures 0 and is kept as an empty line, so blank lines survive.
        if (!wordWrap || advance(paragraph) <= widthMm) {
            push(paragraph);
            continue;
        }
        static const QRegularExpression space(QStringLiteral("\\s+"));
        QString line;
        // Runs of whitespace collapse: the words are joined again with one space each.
        for (const QString& word : paragraph.split(space, Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (advance(candidate) <= widthMm) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                push(line);
            line = word;
            // A word wider than the box is cut where it stops fitting.
            while (advance(line) > widthMm && line.size() > 1) {
                int cut = int(line.size()) - 1;
                // Shortens from the end until the prefix fits, but never below one character; a
                // single character wider than the box becomes a line of its own and the loop ends.
                while (cut > 1 && advance(line.left(cut)) > widthMm)
                    --cut;
                push(line.left(cut));
                line = line.mid(cut);
            }
        }
        push(line);
    }
    return out;
}

} // namespace report
