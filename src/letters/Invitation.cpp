/*
 * Lays out the invitation as one A4 detail band printed once. sheetFor turns the per-sheet count
 * into margins and a grid. document splits the printable area into equal blocks. addBlock fills
 * each block with either the full church heading or, for the smaller layouts, a footer rule and
 * the church line; it then adds the centred heading and the wrapped text.
 */
#include "Invitation.h"

#include "LetterHeading.h"
#include "platform/report/BandLayout.h"

namespace letters {

namespace {

using report::Element;

struct Sheet {
    QMarginsF margins; // left, top, right, bottom
    int rows;
    int columns;
    bool churchHeading; // the logo and the head church's heading over each block; else the church line under it
};

// Any count other than 2, 3 or 4 falls to one block with the full heading; 4, for example, gives a
// 2 × 2 grid with 10 mm margins.
Sheet sheetFor(int perSheet)
{
    switch (perSheet) {
    case 2:
        return {QMarginsF(25, 25, 25, 25), 2, 1, true};
    case 3:
        return {QMarginsF(20, 10, 20, 15), 3, 1, false};
    case 4:
        return {QMarginsF(10, 10, 10, 15), 2, 2, false};
    default:
        return {QMarginsF(25, 25, 25, 25), 1, 1, true};
    }
}

double lineHeight(const report::ReportFont& font)
{
    // Uses 1.35 times the point size for leading; 14 points gives 14 × 0.3528 × 1.35 ≈ 6.7 mm.
    return font.pointSize * 0.3528 * 1.35;
}

void addBlock(report::Band& band, const QRectF& area, const datastore::ChurchInfo& church,
              const Invitation::Content& content, bool churchHeading, bool rule)
{
    double y = area.top();
    if (churchHeading) {
        report::Band heading;
        heading.height = 0;
        // The heading is built in a scratch band at the origin and then shifted into the block;
        // its grown height tells where the block's next line starts.
        LetterHeading::add(heading, church, area.width());
        for (Element e : heading.elements) {
            e.rect.translate(area.left(), y);
            band.add(e);
        }
        y += heading.height + 1;
        if (rule)
            band.add(Element::line(QPointF(area.left(), y), QPointF(area.right(), y), 0.3));
        y += 4;
    }
    const double headingHeight = lineHeight(content.headingFont) + 1;
    band.add(Element::label(QRectF(area.left(), y, area.width(), headingHeight), content.cabecalho, content.headingFont,
                            report::Align::Center));
    y += headingHeight + 4;

    // Without the church heading, 8 mm at the block's foot are kept for the rule and the church
    // line, and the text box ends above them.
    const double footer = churchHeading ? 0 : 8;
    Element text = Element::label(QRectF(area.left(), y, area.width(), area.bottom() - footer - y), content.texto,
                                  content.textFont, content.align);
    text.wordWrap = true;
    band.add(text);
    if (!churchHeading) {
        const double ruleY = area.bottom() - footer + 1;
        band.add(Element::line(QPointF(area.left(), ruleY), QPointF(area.right(), ruleY), 0.3));
        report::ReportFont small;
        small.pointSize = 7;
        band.add(Element::label(QRectF(area.left(), ruleY + 1, area.width(), 3.5), Invitation::churchLine(church),
                                small, report::Align::Center));
    }
}

} // namespace

QString Invitation::churchLine(const datastore::ChurchInfo& church)
{
    QStringList parts;
    for (const QString& part : {church.igreja, church.endereco, church.bairro, church.cidade, church.uf})
        if (!part.trimmed().isEmpty()) // a missing neighbourhood leaves no empty dash
            parts.append(part.trimmed());
    return parts.join(QStringLiteral(" - "));
}

report::RenderedDocument Invitation::document(const datastore::ChurchInfo& church, const Content& content,
                                              const QDateTime& printedAt)
{
    const Sheet sheet = sheetFor(content.perSheet);
    report::ReportDef def;
    def.title = QStringLiteral("Carta Convite");
    def.printedAt = printedAt;
    def.page.paper = QPageSize::A4;
    def.page.margins = sheet.margins;
    const double width = 210 - sheet.margins.left() - sheet.margins.right();
    const double height = 297 - sheet.margins.top() - sheet.margins.bottom();
    // With 4 per sheet: the width is 190 mm, so each block is (190 − 6) / 2 = 92 mm wide; the
    // height is 272 mm, so each block is 136 mm tall, less 4 mm of space at its foot.
    const double gap = sheet.columns > 1 ? 6 : 0;
    const double blockWidth = (width - gap * (sheet.columns - 1)) / sheet.columns;
    const double blockHeight = height / sheet.rows;

    report::Band band;
    band.type = report::Band::Type::Detail;
    band.height = height - 0.1;
    for (int r = 0; r < sheet.rows; ++r)
        for (int c = 0; c < sheet.columns; ++c) {
            const QRectF area(c * (blockWidth + gap), r * blockHeight, blockWidth, blockHeight - 4);
            addBlock(band, area, church, content, sheet.churchHeading, content.perSheet > 1);
        }
    def.bands.append(band);
    // A source of a single row makes the detail band print once, giving exactly one sheet.
    const report::MemoryRowSource oneSheet({QStringLiteral("Reg")}, {{1}});
    return report::BandLayout::layout(def, oneSheet);
}

} // namespace letters
