#include "PastorLists.h"

#include "datastore/ChurchHeader.h"
#include "datastore/PlaceLookups.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"

namespace churches {

using report::Align;
using report::Band;
using report::Element;
using report::ReportFont;

namespace {

const QString kTitle = QStringLiteral("Lista - Pastores");
constexpr double kWidth = 215.9 - 20; // Letter less the side margins

ReportFont font(bool bold = false)
{
    ReportFont f;
    f.pointSize = 9;
    f.bold = bold;
    return f;
}

Band bandOf(Band::Type type)
{
    Band band;
    band.type = type;
    return band;
}

report::ReportDef baseDef(const datastore::ChurchInfo& church, const QDateTime& printedAt)
{
    report::ReportDef def;
    def.title = kTitle;
    def.printedAt = printedAt;
    def.page.paper = QPageSize::Letter;
    def.page.orientation = QPageLayout::Portrait;
    def.page.margins = QMarginsF(10, 10, 10, 15);

    Band header = bandOf(Band::Type::PageHeader);
    const double used = datastore::ChurchHeader::add(header, church);
    ReportFont titleFont;
    titleFont.pointSize = 12;
    titleFont.bold = true;
    header.add(Element::label(QRectF(0, used + 2, kWidth, 6), kTitle, titleFont, Align::Center));
    header.height = used + 10;
    def.bands.append(header);
    return def;
}

Band footer()
{
    Band band = bandOf(Band::Type::PageFooter);
    band.height = 7;
    band.add(Element::line(QPointF(0, 0.5), QPointF(kWidth, 0.5)));
    band.add(
        Element::sys(QRectF(0, 1.5, 60, 5), report::SystemField::RecordCount, QStringLiteral("Registros: "), font()));
    band.add(
        Element::sys(QRectF(kWidth / 2 - 30, 1.5, 60, 5), report::SystemField::DateTime, {}, font(), Align::Center));
    band.add(Element::sys(QRectF(kWidth - 50, 1.5, 50, 5), report::SystemField::PageNumber, QStringLiteral("Página: "),
                          font(), Align::Right));
    return band;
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
    report::ReportDef def = baseDef(church, printedAt);
    struct Column {
        QString title, field;
        double x, width;
    };
    const QList<Column> columns{
        {QStringLiteral("Registro"), QStringLiteral("CodPastor"), 0, 18},
        {QStringLiteral("Nome"), QStringLiteral("Nome"), 20, 70},
        {QStringLiteral("E-mail"), QStringLiteral("Mail"), 92, 52},
        {QStringLiteral("Telefone"), QStringLiteral("Fone"), 146, 24},
        {QStringLiteral("Celular"), QStringLiteral("Celular"), 172, kWidth - 172},
    };
    Band heading = bandOf(Band::Type::ColumnHeader);
    heading.height = 6;
    Band detail = bandOf(Band::Type::Detail);
    detail.height = 5;
    for (const Column& c : columns) {
        heading.add(Element::label(QRectF(c.x, 0.5, c.width, 4.5), c.title, font(true)));
        detail.add(Element::data(QRectF(c.x, 0.25, c.width, 4.5), c.field, font()));
    }
    heading.add(Element::line(QPointF(0, 5.5), QPointF(kWidth, 5.5)));
    def.bands << heading << detail << footer();
    return def;
}

report::ReportDef PastorLists::list2Def(const datastore::ChurchInfo& church, const QDateTime& printedAt)
{
    report::ReportDef def = baseDef(church, printedAt);
    Band block = bandOf(Band::Type::Detail);
    block.keepTogether = true;
    item(block, 0, 1, 18, 17, QStringLiteral("Registro:"), QStringLiteral("CodPastor"));
    item(block, 38, 1, 12, kWidth - 50, QStringLiteral("Nome:"), QStringLiteral("Nome"));
    item(block, 0, 6, 18, 37, QStringLiteral("Telefone:"), QStringLiteral("Fone"));
    item(block, 58, 6, 15, 32, QStringLiteral("Celular:"), QStringLiteral("Celular"));
    item(block, 108, 6, 13, kWidth - 121, QStringLiteral("E-mail:"), QStringLiteral("Mail"));
    item(block, 0, 11, 18, 102, QStringLiteral("Endereço:"), QStringLiteral("Endereco"));
    item(block, 123, 11, 13, kWidth - 136, QStringLiteral("Bairro:"), QStringLiteral("Bairro"));
    item(block, 0, 16, 18, 82, QStringLiteral("Cidade:"), QStringLiteral("Cidade"));
    item(block, 103, 16, 9, 28, QStringLiteral("CEP:"), QStringLiteral("Cep"));
    item(block, 143, 16, 7, 10, QStringLiteral("UF:"), QStringLiteral("UF"));
    item(block, 0, 21, 28, 22, QStringLiteral("Data Ordenação:"), QStringLiteral("DataOrdenacao"));
    item(block, 53, 21, 9, 33, QStringLiteral("CPF:"), QStringLiteral("Cpf"));
    item(block, 98, 21, 20, 32, QStringLiteral("Identidade:"), QStringLiteral("RG"));
    item(block, 152, 21, 20, kWidth - 172, QStringLiteral("Data Nasc.:"), QStringLiteral("DataNasc"));
    block.add(Element::line(QPointF(0, 27), QPointF(kWidth, 27), 0.1));
    block.height = 29;
    def.bands << block << footer();
    return def;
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
