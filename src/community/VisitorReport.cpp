/*
 * Builds the visitor report and the visitors' address labels as rendered documents. The report is
 * a banded listing: a header with the head church and congregation lines, followed by one fixed
 * detail block per visitor, laid out in two columns. The labels use the standard address-label
 * sheet. Both read their rows from the given data set in its current order.
 */
#include "VisitorReport.h"

#include "datastore/AddressLabel.h"
#include "platform/db/DataSet.h"
#include "platform/report/BandLayout.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/Listing.h"

namespace community {

using report::Band;
using report::Element;

namespace {

// Height in millimetres of each line of a visitor block.
constexpr double Line = 4.6;

// Every element uses 9 point text; captions are bold.
report::ReportFont font(bool bold = false)
{
    report::ReportFont f;
    f.pointSize = 9;
    f.bold = bold;
    return f;
}

// A caption and its value on one line of the block, from `x`, `width` mm in all.
void item(Band& band, double x, double y, double width, double captionWidth, const QString& caption,
          const QString& field, const QString& format = {})
{
    band.add(Element::label(QRectF(x, y, captionWidth, Line), caption, font(true)));
    band.add(Element::data(QRectF(x + captionWidth, y, width - captionWidth, Line), field, font(), report::Align::Left,
                           format));
}

// Lays out seven lines, then a rule. With y starting at 1 and each line adding 4.6, the Obs line
// sits at 28.6 and the rule at 34.2, giving a block height of 35.7. Left items span half the width
// with 22 mm captions; right items start at half with 14 mm captions. Every line stops 2 mm short
// of the width.
Band visitorBlock(double width)
{
    Band block;
    block.type = Band::Type::Detail;
    // Keeps a visitor's block whole instead of splitting it across a page or column break.
    block.keepTogether = true;
    const double half = width / 2;
    const double right = width - half;
    double y = 1;
    item(block, 0, y, width - 2, 22, QStringLiteral("Codigo"), QStringLiteral("CodVis"));
    y += Line;
    item(block, 0, y, width - 2, 22, QStringLiteral("Nome"), QStringLiteral("Nome"));
    y += Line;
    item(block, 0, y, width - 2, 22, QStringLiteral("Endereço"), QStringLiteral("Endereco"));
    y += Line;
    item(block, 0, y, half, 22, QStringLiteral("Fone"), QStringLiteral("Fone"));
    item(block, half, y, right - 2, 14, QStringLiteral("Bairro"), QStringLiteral("Bairro"));
    y += Line;
    item(block, 0, y, half, 22, QStringLiteral("Cidade"), QStringLiteral("Cidade"));
    item(block, half, y, right - 2, 14, QStringLiteral("UF"), QStringLiteral("UF"));
    y += Line;
    item(block, 0, y, half, 22, QStringLiteral("Data da Visita"), QStringLiteral("DataVisita"),
         QStringLiteral("dd/MM/yyyy"));
    item(block, half, y, right - 2, 14, QStringLiteral("Cep"), QStringLiteral("Cep"));
    y += Line;
    item(block, 0, y, width - 2, 22, QStringLiteral("Obs"), QStringLiteral("Obs"));
    y += Line + 1;
    // A 0.1 thick rule separates this block from the next one.
    block.add(Element::line(QPointF(0, y), QPointF(width - 2, y), 0.1));
    block.height = y + 1.5;
    return block;
}

} // namespace

report::ReportDef VisitorReport::def(const datastore::ChurchInfo& church,
                                     const datastore::CongregationInfo& congregation, const QString& description,
                                     const QDateTime& printedAt)
{
    report::Listing listing;
    listing.title = QString::fromUtf8(Title);
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::Legal;
    listing.page.orientation = QPageLayout::Portrait;
    listing.page.margins = QMarginsF(10, 10, 10, 15);
    // The lambda copies the church, congregation and description so the header outlives this call.
    // It returns the height it used.
    listing.header = [church, congregation, description](Band& band) {
        double used = datastore::ChurchHeader::addChurch(band, church, 0);
        used += datastore::ChurchHeader::addLines(band,
                                                  {{QStringLiteral("Igreja:"), congregation.igreja},
                                                   {QStringLiteral("Distrito:"), congregation.distrito},
                                                   {QStringLiteral("Pastor:"), congregation.pastor},
                                                   {QStringLiteral("Pesquisa:"), description}},
                                                  used);
        return used;
    };
    // The gap between columns is zero; the 2 mm each block leaves at its right edge separates the
    // columns.
    listing.detailColumns = 2;
    listing.detailColumnGap = 0;
    // The column count and gap are set before detailWidth() is read for the block's width.
    listing.bands.append(visitorBlock(listing.detailWidth()));
    return listing.def();
}

report::RenderedDocument VisitorReport::document(db::Database& db, const db::DataSet& visitors, int congregation,
                                                 const QString& description, const QDateTime& printedAt)
{
    const report::ReportDef d = def(datastore::ChurchHeader::church(db),
                                    datastore::ChurchHeader::congregation(db, congregation), description, printedAt);
    // Rows are laid out in the data set's current order.
    return report::BandLayout::layout(d, report::DataSetRowSource(visitors));
}

report::RenderedDocument VisitorReport::labels(db::Database& db, const db::DataSet& visitors,
                                               const QDateTime& printedAt)
{
    // The labels use the standard label definition, titled "Etiquetas - Visitantes".
    const report::LabelReport sheet =
        datastore::AddressLabel::standard().report(db, QStringLiteral("Etiquetas - Visitantes"), printedAt);
    return report::LabelLayout::layout(sheet, report::DataSetRowSource(visitors));
}

} // namespace community
