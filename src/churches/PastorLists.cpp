#include "PastorLists.h"

#include "datastore/ChurchHeader.h"
#include "datastore/PlaceLookups.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"
#include "platform/report/Listing.h"

namespace churches {

using report::Band;
using report::Element;
using report::ReportFont;

namespace {

const QString kTitle = QStringLiteral("Lista - Pastores");

ReportFont font(bool bold = false)
{
    ReportFont f;
    f.pointSize = 9;
    f.bold = bold;
    return f;
}

report::Listing baseListing(const datastore::ChurchInfo& church, const QDateTime& printedAt)
{
    report::Listing listing;
    listing.title = kTitle;
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::Letter;
    listing.page.orientation = QPageLayout::Portrait;
    listing.page.margins = QMarginsF(10, 10, 10, 15);
    listing.header = datastore::ChurchHeader::listingHeader(church);
    return listing;
}

// A caption and its value on one line of a block.
void item(Band& band, double x, double y, double captionWidth, double valueWidth, const QString& caption,
          const QString& field)
{
    band.add(Element::label(QRectF(x, y, captionWidth, 4.5), caption, font(true)));
    band.add(Element::data(QRectF(x + captionWidth, y, valueWidth, 4.5), field, font()));
}

} // namespace

report::ReportDef PastorLists::list1Def(const datastore::ChurchInfo& church, const QDateTime& printedAt)
{
    report::Listing listing = baseListing(church, printedAt);
    listing.columns = {{QStringLiteral("CodPastor"), 18, QStringLiteral("Registro")},
                       {QStringLiteral("Nome"), 70, QStringLiteral("Nome")},
                       {QStringLiteral("Mail"), 52, QStringLiteral("E-mail")},
                       {QStringLiteral("Fone"), 24, QStringLiteral("Telefone")},
                       {QStringLiteral("Celular"), 0, QStringLiteral("Celular")}};
    return listing.def();
}

report::ReportDef PastorLists::list2Def(const datastore::ChurchInfo& church, const QDateTime& printedAt)
{
    report::Listing listing = baseListing(church, printedAt);
    const double width = listing.width();
    Band block;
    block.type = Band::Type::Detail;
    block.keepTogether = true;
    item(block, 0, 1, 18, 17, QStringLiteral("Registro:"), QStringLiteral("CodPastor"));
    item(block, 38, 1, 12, width - 50, QStringLiteral("Nome:"), QStringLiteral("Nome"));
    item(block, 0, 6, 18, 37, QStringLiteral("Telefone:"), QStringLiteral("Fone"));
    item(block, 58, 6, 15, 32, QStringLiteral("Celular:"), QStringLiteral("Celular"));
    item(block, 108, 6, 13, width - 121, QStringLiteral("E-mail:"), QStringLiteral("Mail"));
    item(block, 0, 11, 18, 102, QStringLiteral("Endereço:"), QStringLiteral("Endereco"));
    item(block, 123, 11, 13, width - 136, QStringLiteral("Bairro:"), QStringLiteral("Bairro"));
    item(block, 0, 16, 18, 82, QStringLiteral("Cidade:"), QStringLiteral("Cidade"));
    item(block, 103, 16, 9, 28, QStringLiteral("CEP:"), QStringLiteral("Cep"));
    item(block, 143, 16, 7, 10, QStringLiteral("UF:"), QStringLiteral("UF"));
    item(block, 0, 21, 28, 22, QStringLiteral("Data Ordenação:"), QStringLiteral("DataOrdenacao"));
    item(block, 53, 21, 9, 33, QStringLiteral("CPF:"), QStringLiteral("Cpf"));
    item(block, 98, 21, 20, 32, QStringLiteral("Identidade:"), QStringLiteral("RG"));
    item(block, 152, 21, 20, width - 172, QStringLiteral("Data Nasc.:"), QStringLiteral("DataNasc"));
    block.add(Element::line(QPointF(0, 27), QPointF(width, 27), 0.1));
    block.height = 29;
    listing.bands.append(block);
    return listing.def();
}

report::RenderedDocument PastorLists::layout(db::Database& db, const report::ReportDef& def)
{
    db::Table pastors(db, QStringLiteral("TbPastor"));
    pastors.setOrder({QStringLiteral("Nome")});
    datastore::addPlaceLookups(pastors, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"));
    pastors.setReadOnly(true);
    pastors.open();
    const report::DataSetRowSource rows(pastors);
    return report::BandLayout::layout(def, rows);
}

report::RenderedDocument PastorLists::list1(db::Database& db, const QDateTime& printedAt)
{
    return layout(db, list1Def(datastore::ChurchHeader::church(db), printedAt));
}

report::RenderedDocument PastorLists::list2(db::Database& db, const QDateTime& printedAt)
{
    return layout(db, list2Def(datastore::ChurchHeader::church(db), printedAt));
}

} // namespace churches
