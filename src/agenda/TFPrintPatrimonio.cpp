/*
 * Builds two printouts from the same item rows: a banded Letter-size inventory with one block per
 * item, and property tags laid out on the standard label sheet. inventoryDef and tagSheet only
 * describe the layouts. inventory and tags read the head church, the congregation and the label
 * calibration from the database, then hand the description and the rows to the band or label
 * layout engine. The two preview methods stamp the clock's current time, run the layout inside
 * runDbAction and open the preview only when that call reports success.
 */
#include "TFPrintPatrimonio.h"

#include "datastore/LabelSettings.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/report/BandLayout.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/Listing.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"

namespace agenda {

using report::Band;
using report::Element;

namespace {

// Height of one text row. Each row of the item block moves y down by this amount.
constexpr double Line = 4.6;
// Width of every caption; the value next to a caption starts at this x.
constexpr double CaptionWidth = 24;

report::ReportFont font(bool bold = false)
{
    report::ReportFont f;
    f.pointSize = 9;
    f.bold = bold;
    return f;
}

Element caption(double x, double y, const QString& text)
{
    return Element::label(QRectF(x, y, CaptionWidth, Line), text, font(true));
}

Element value(double x, double y, double width, const QString& field)
{
    return Element::data(QRectF(x, y, width, Line), field, font());
}

// Builds a four-row block with a thin rule under it, kept together so no item is split across
// pages. The right half-column starts at width/2. For a width of 196, half is 98 and valueWidth is
// 98 - 24 - 2 = 72, so the right-hand values run from 122 to 194.
Band itemBlock(double width)
{
    Band block;
    block.type = Band::Type::Detail;
    block.keepTogether = true;
    const double half = width / 2;
    const double valueWidth = half - CaptionWidth - 2;
    double y = 1;
    block.add(caption(0, y, QStringLiteral("Codigo:")));
    block.add(value(CaptionWidth, y, 16, QStringLiteral("Cod")));
    // The bold name starts after the 16-wide code plus a gap of 2 and runs to the right edge.
    block.add(Element::data(QRectF(CaptionWidth + 18, y, width - CaptionWidth - 18, Line), QStringLiteral("Nome"),
                            font(true)));
    y += Line;
    block.add(caption(0, y, QStringLiteral("Quantidade:")));
    Element quantity = value(CaptionWidth, y, valueWidth, QStringLiteral("Quantidade"));
    // The printed text comes from quantityText, so a whole number shows without decimals and a
    // fraction uses a comma.
    quantity.compute = [](const report::RowContext& row) {
        return TFPrintPatrimonio::quantityText(row.value(QStringLiteral("Quantidade")));
    };
    block.add(quantity);
    block.add(caption(half, y, QStringLiteral("Estado:")));
    block.add(value(half + CaptionWidth, y, valueWidth, QStringLiteral("Estado")));
    y += Line;
    block.add(caption(0, y, QStringLiteral("Ministério:")));
    block.add(value(CaptionWidth, y, valueWidth, QStringLiteral("Ministerio")));
    block.add(caption(half, y, QStringLiteral("Responsável:")));
    block.add(value(half + CaptionWidth, y, valueWidth, QStringLiteral("Responsavel")));
    y += Line;
    block.add(caption(0, y, QStringLiteral("Local:")));
    block.add(value(CaptionWidth, y, width - CaptionWidth, QStringLiteral("Local")));
    // The rows sit at y 1, 5.6, 10.2 and 14.8. After an extra gap of 1 the rule is at 20.4, and
    // the block is 21.9 high.
    y += Line + 1;
    block.add(Element::line(QPointF(0, y), QPointF(width, y), 0.1));
    block.height = y + 1.5;
    return block;
}

} // namespace

QString TFPrintPatrimonio::quantityText(const QVariant& value)
{
    // A null quantity prints blank rather than "0".
    if (value.isNull())
        return {};
    // The 'g' format with 15 significant digits drops trailing zeros: 3.0 prints as "3" and 2.5 as
    // "2,5".
    return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
}

report::ReportDef TFPrintPatrimonio::inventoryDef(const datastore::ChurchInfo& church,
                                                  const datastore::CongregationInfo& congregation,
                                                  const QDateTime& printedAt)
{
    report::Listing listing;
    listing.title = QString::fromUtf8(Title);
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::Letter;
    listing.page.orientation = QPageLayout::Portrait;
    listing.page.margins = QMarginsF(10, 10, 10, 15);
    // The header captures church and congregation by value because it runs later, when the layout
    // builds the page header. Each add call starts at the height used so far, and the lambda
    // returns the total height.
    listing.header = [church, congregation](Band& band) {
        double used = datastore::ChurchHeader::addChurch(band, church, 0);
        used += datastore::ChurchHeader::addLines(
            band, {{QStringLiteral("Igreja:"), congregation.igreja}, {QStringLiteral("Pastor:"), congregation.pastor}},
            used);
        return used;
    };
    // The block is sized to listing.width(), so it is added only after the paper and margins are
    // set.
    listing.bands.append(itemBlock(listing.width()));
    return listing.def();
}

// Fixed rows sit at y 2.4, 7.4, 12.4 and 17.5. The heading and congregation are the same on every
// tag; code, name, ministry and person in charge come from each row. The code box is 13 wide and
// the name starts at 14.
report::LabelReport TFPrintPatrimonio::tagSheet(const QString& congregation, const QDateTime& printedAt,
                                                const report::LabelCalibration& calibration)
{
    report::LabelReport r;
    r.title = QStringLiteral("Etiquetas - Patrimônio");
    r.sheet = report::LabelSheet::standard();
    r.printedAt = printedAt;
    r.calibration = calibration;
    const double width = r.sheet.labelSize.width();
    constexpr double CodeWidth = 14;
    const double half = width / 2;
    r.elements << Element::label(QRectF(0, 2.4, width, Line), QString::fromUtf8(TagHeading), font(true))
               << Element::label(QRectF(0, 7.4, width, Line), congregation, font())
               << Element::data(QRectF(0, 12.4, CodeWidth - 1, Line), QStringLiteral("Cod"), font(true))
               << Element::data(QRectF(CodeWidth, 12.4, width - CodeWidth, Line), QStringLiteral("Nome"), font())
               << Element::data(QRectF(0, 17.5, half - 1, Line), QStringLiteral("Ministerio"), font())
               << Element::data(QRectF(half, 17.5, width - half, Line), QStringLiteral("Responsavel"), font());
    return r;
}

report::RenderedDocument TFPrintPatrimonio::inventory(db::Database& db, const db::DataSet& items, int congregation,
                                                      const QDateTime& printedAt)
{
    // The church and congregation header data are read again on every call, so each printout shows
    // the current records.
    const report::ReportDef d = inventoryDef(datastore::ChurchHeader::church(db),
                                             datastore::ChurchHeader::congregation(db, congregation), printedAt);
    return report::BandLayout::layout(d, report::DataSetRowSource(items));
}

report::RenderedDocument TFPrintPatrimonio::tags(db::Database& db, const db::DataSet& items, int congregation,
                                                 const QDateTime& printedAt)
{
    // Tags show only the congregation's name; the calibration comes from the stored label
    // settings.
    const QString name = datastore::ChurchHeader::congregation(db, congregation).igreja;
    const report::LabelReport sheet = tagSheet(name, printedAt, datastore::labelCalibration(db));
    return report::LabelLayout::layout(sheet, report::DataSetRowSource(items));
}

void TFPrintPatrimonio::previewInventory(db::Database& db, const db::DataSet& items, int congregation, QWidget* parent)
{
    report::RenderedDocument doc;
    // doc is filled inside the lambda through the reference capture; the preview opens only when
    // runDbAction returns true.
    if (ui::runDbAction([&] { doc = inventory(db, items, congregation, os::clock().now()); }))
        report::preview(doc, parent);
}

void TFPrintPatrimonio::previewTags(db::Database& db, const db::DataSet& items, int congregation, QWidget* parent)
{
    report::RenderedDocument doc;
    if (ui::runDbAction([&] { doc = tags(db, items, congregation, os::clock().now()); }))
        report::preview(doc, parent);
}

} // namespace agenda
