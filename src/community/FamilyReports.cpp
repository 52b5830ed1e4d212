/*
 * Builds the family listings and address labels for one congregation. familyQuery reads each
 * family with its leader's phone, postal code and city and its neighbourhood. readMembers reads
 * all member rows once and groups them by CodFam. def turns a layout into bands: a family band,
 * then, except for Lider, a member sub-list fed from that grouping and a closing sub-list for the
 * gap or ruled lines. document runs the queries and lays the def over the family rows. labels
 * reuses familyQuery with the label field names.
 */
#include "FamilyReports.h"

#include "datastore/AddressLabel.h"
#include "platform/db/Query.h"
#include "platform/report/BandLayout.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/Listing.h"

namespace community {

using report::Band;
using report::Element;
using Layout = FamilyReports::Layout;

namespace {

// Height of one printed text line, shared by the family and member bands.
constexpr double Line = 4.5;

report::ReportFont font(bool bold = false, double size = 8)
{
    report::ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

Band band(Band::Type type, double height)
{
    Band b;
    b.type = type;
    b.height = height;
    return b;
}

bool twoColumns(Layout layout)
{
    // These three layouts print families side by side in two detail columns; Completo and Lider
    // use one column.
    return layout == Layout::Minimo || layout == Layout::Simples || layout == Layout::SimplesSemLinha;
}

// Code, leader, then address, neighbourhood and phone; boxed or underlined.
Band familyBand(Layout layout, double w)
{
    Band b = band(Band::Type::Detail, 12);
    b.keepTogether = true;
    // SimplesSemLinha has no family-code cell, so the leader's name starts at x = 1 instead of
    // after the 12-wide code cell.
    const bool withCode = layout != Layout::SimplesSemLinha;
    const double x = withCode ? 14 : 1;
    if (withCode)
        b.add(Element::data({1, 1, 12, Line}, QStringLiteral("CodFam"), font(true)));
    b.add(Element::data({x, 1, w - x - 1, Line}, QStringLiteral("LidNom"), font(true)));
    // For w = 90: hood = (90 - 2 - 24) * 0.38 = 24.32. End runs from 1 with width 37.68, Bairro
    // starts at 39.68, and Fone starts at 65 and ends at 89, leaving a 1-unit gap between the
    // cells.
    const double phone = 24, hood = (w - 2 - phone) * 0.38;
    b.add(Element::data({1, 5.5, w - 4 - phone - hood, Line}, QStringLiteral("End"), font()));
    b.add(Element::data({w - 2 - phone - hood, 5.5, hood, Line}, QStringLiteral("Bairro"), font()));
    b.add(Element::data({w - 1 - phone, 5.5, phone, Line}, QStringLiteral("Fone"), font()));
    // SimplesSemLinha underlines the family at 10.5; the other layouts draw a box from 0.2 down to
    // 10.5.
    if (layout == Layout::SimplesSemLinha) {
        b.add(Element::line({0, 10.5}, {w, 10.5}, 0.3));
    } else {
        b.add(Element::box({0, 0.2, w, 10.3}));
    }
    // Completo adds column captions under the box at 11.5. The band grows to 16.5, which is 11.5
    // plus one 4.5 line plus 0.5.
    if (layout == Layout::Completo) {
        const QStringList captions{QStringLiteral("Registro"), QStringLiteral("Nome"), QStringLiteral("Situação"),
                                   QStringLiteral("Dt Nasc"), QStringLiteral("Departamento")};
        const double lefts[] = {1, 18, 95, 130, 150};
        for (int i = 0; i < captions.size(); ++i) {
            // Each caption spans to one unit before the next column's left edge, and the last one
            // to w. For example, "Nome" at 18 gets 95 - 18 - 1 = 76, the same width as the member
            // name cell.
            const double right = i + 1 < captions.size() ? lefts[i + 1] : w;
            b.add(Element::label({lefts[i], 11.5, right - lefts[i] - 1, Line}, captions[i], font(true)));
        }
        b.height = 16.5;
    }
    return b;
}

Band memberBand(Layout layout, double w)
{
    Band b = band(Band::Type::Detail, Line);
    // The Completo member cells use the same left edges (1, 18, 95, 130, 150) as the captions in
    // familyBand, so values sit under their headings.
    if (layout == Layout::Completo) {
        b.add(Element::data({1, 0, 16, Line}, QStringLiteral("RegMem"), font()));
        b.add(Element::data({18, 0, 76, Line}, QStringLiteral("Nome"), font()));
        b.add(Element::data({95, 0, 34, Line}, QStringLiteral("Situacao"), font()));
        b.add(Element::data({130, 0, 19, Line}, QStringLiteral("DataNascimento"), font(), report::Align::Left,
                            QStringLiteral("dd/MM/yyyy")));
        b.add(Element::data({150, 0, w - 150, Line}, QStringLiteral("Ministerio"), font()));
        return b;
    }
    const double situation = 26;
    double x = 3;
    // For w = 90 with the code shown, RegMem takes 3 to 15, Nome starts at 16 with width 90 - 16 -
    // 26 - 1 = 47, and Situacao fills the last 26.
    if (layout != Layout::SimplesSemLinha) {
        b.add(Element::data({x, 0, 12, Line}, QStringLiteral("RegMem"), font()));
        x += 13;
    }
    b.add(Element::data({x, 0, w - x - situation - 1, Line}, QStringLiteral("Nome"), font()));
    b.add(Element::data({w - situation, 0, situation, Line}, QStringLiteral("Situacao"), font()));
    return b;
}

// What follows a family: a blank gap, or blank ruled lines to write on.
Band trailingBand(Layout layout, double w)
{
    // Simples gets 4 ruled lines and Completo 3; every other layout gets a plain 4-high gap.
    // Simples: height 4 * 6 + 3 = 27, with lines at 6, 12, 18 and 24.
    const int ruled = layout == Layout::Simples ? 4 : layout == Layout::Completo ? 3 : 0;
    if (ruled == 0)
        return band(Band::Type::Detail, 4);
    Band b = band(Band::Type::Detail, ruled * 6.0 + 3);
    for (int i = 1; i <= ruled; ++i)
        b.add(Element::line({0, i * 6.0}, {w, i * 6.0}, 0.1));
    return b;
}

// Left joins keep a family whose leader, neighbourhood or city is missing, with nulls in those
// fields. The city is found through the leader's TbCad row. `order` is appended to "TbFam." as it
// stands, and CodFam breaks ties between equal values.
db::QueryDef familyQuery(int congregation, const QString& order)
{
    db::QueryDef q;
    q.from = QStringLiteral("TbFam");
    q.joins = {{QStringLiteral("TbCad"), QStringLiteral("TbFam.Lider"), QStringLiteral("TbCad.Registro"),
                db::Join::Kind::Left},
               {QStringLiteral("TbBairro"), QStringLiteral("TbFam.CdBai"), QStringLiteral("TbBairro.CodBairr"),
                db::Join::Kind::Left},
               {QStringLiteral("TbCidade"), QStringLiteral("TbCad.CdCidade"), QStringLiteral("TbCidade.CdCidade"),
                db::Join::Kind::Left}};
    q.select = {QStringLiteral("TbFam.CodFam AS CodFam"),    QStringLiteral("TbFam.LidNom AS LidNom"),
                QStringLiteral("TbFam.End AS End"),          QStringLiteral("TbBairro.Bairro AS Bairro"),
                QStringLiteral("TbCad.Fone AS Fone"),        QStringLiteral("TbCad.Cep AS Cep"),
                QStringLiteral("TbCidade.Cidade AS Cidade"), QStringLiteral("TbCidade.UF AS UF")};
    q.where = db::Filter::eq(QStringLiteral("TbFam.CdIgr2"), congregation);
    q.order = {{QStringLiteral("TbFam.") + order}, {QStringLiteral("TbFam.CodFam")}};
    return q;
}

// Every member row of the congregation's families, by family, in name order. Names come from the whole member
// table: a member moved to another congregation still prints.
FamilyReports::MembersByFamily readMembers(db::Database& db, int congregation)
{
    // The inner join on TbFam limits the rows to the congregation's families. Left joins keep a
    // member row even when its TbCad, situation or ministry row is missing, with nulls there.
    db::QueryDef q;
    q.from = QStringLiteral("TbGrFam");
    q.joins = {{QStringLiteral("TbFam"), QStringLiteral("TbGrFam.CodFam"), QStringLiteral("TbFam.CodFam"),
                db::Join::Kind::Inner},
               {QStringLiteral("TbCad"), QStringLiteral("TbGrFam.RegMem"), QStringLiteral("TbCad.Registro"),
                db::Join::Kind::Left},
               {QStringLiteral("TbSituc"), QStringLiteral("TbCad.CdSitu"), QStringLiteral("TbSituc.CodSitu"),
                db::Join::Kind::Left},
               {QStringLiteral("TbMinis1"), QStringLiteral("TbCad.CdMin"), QStringLiteral("TbMinis1.CodMnt"),
                db::Join::Kind::Left}};
    q.select = {QStringLiteral("TbGrFam.CodFam AS CodFam"),
                QStringLiteral("TbGrFam.RegMem AS RegMem"),
                QStringLiteral("TbCad.Nome AS Nome"),
                QStringLiteral("TbSituc.Situacao AS Situacao"),
                QStringLiteral("TbCad.DataNascimento AS DataNascimento"),
                QStringLiteral("TbMinis1.Ministerio AS Ministerio")};
    q.where = db::Filter::eq(QStringLiteral("TbFam.CdIgr2"), congregation);
    // Rows come sorted by name and then RegMem. The loop appends them in that order, so each
    // family's list keeps it.
    q.order = {{QStringLiteral("TbCad.Nome")}, {QStringLiteral("TbGrFam.RegMem")}};
    db::Query rows(db);
    rows.setDefinition(q);
    rows.open();
    FamilyReports::MembersByFamily out;
    // Each row's values are taken in memberFields() order, because the MemoryRowSource in def
    // pairs them with that same field list by position.
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantList values;
        for (const QString& f : FamilyReports::memberFields())
            values << rows.valueAt(r, f);
        out[rows.valueAt(r, QStringLiteral("CodFam")).toInt()].append(values);
    }
    return out;
}

} // namespace

const QStringList& FamilyReports::memberFields()
{
    static const QStringList fields{QStringLiteral("RegMem"), QStringLiteral("Nome"), QStringLiteral("Situacao"),
                                    QStringLiteral("DataNascimento"), QStringLiteral("Ministerio")};
    return fields;
}

const QStringList& FamilyReports::familyFields()
{
    static const QStringList fields{QStringLiteral("CodFam"), QStringLiteral("LidNom"), QStringLiteral("End"),
                                    QStringLiteral("Bairro"), QStringLiteral("Fone")};
    return fields;
}

QString FamilyReports::title(Layout layout)
{
    // Simples and SimplesSemLinha share a title. Lider, and any other value, falls through to the
    // "Líder" title after the switch.
    switch (layout) {
    case Layout::Minimo:
        return QStringLiteral("Secretaria de Igrejas - Listagem de Familias - Minimo");
    case Layout::Simples:
    case Layout::SimplesSemLinha:
        return QStringLiteral("Secretaria de Igrejas - Listagem de Familias - Simples");
    case Layout::Completo:
        return QStringLiteral("Secretaria de Igrejas - Listagem de Familias - Completo");
    case Layout::Lider:
        break;
    }
    return QStringLiteral("Secretaria de Igrejas - Listagem de Familias - Líder");
}

report::ReportDef FamilyReports::def(Layout layout, const datastore::ChurchInfo& church,
                                     const std::optional<datastore::CongregationInfo>& congregation,
                                     const QDateTime& printedAt, const MembersByFamily& members)
{
    report::Listing listing;
    listing.title = title(layout);
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::A4;
    listing.page.margins = QMarginsF(10, 10, 10, 15);
    listing.header =
        datastore::ChurchHeader::listingHeader(church, layout == Layout::SimplesSemLinha ? std::nullopt : congregation);
    if (twoColumns(layout)) {
        listing.detailColumns = 2;
        listing.detailColumnGap = layout == Layout::SimplesSemLinha ? 5 : 6;
    }
    // With two detail columns, w is the width of one column, so every band is drawn at column
    // width.
    const double w = listing.detailWidth();
    listing.bands.append(familyBand(layout, w));
    // The Lider layout prints only the family band, with no members and no trailing gap.
    if (layout != Layout::Lider) {
        auto list = std::make_shared<report::SubDetail>();
        // The hash is copied into the lambda, so it stays valid after def returns. A family with
        // no entry gets an empty vector from value(), so it prints no member rows.
        list->source = [members](const report::RowContext& family) -> std::shared_ptr<report::RowSource> {
            return std::make_shared<report::MemoryRowSource>(memberFields(),
                                                             members.value(family.value("CodFam").toInt()));
        };
        list->bands = {memberBand(layout, w)};
        Band rows = band(Band::Type::SubDetail, 0);
        rows.subDetail = list;
        listing.bands.append(rows);
        // The gap or the ruled lines come after every family, members or not: a sub-list of one row.
        auto after = std::make_shared<report::SubDetail>();
        after->source = [](const report::RowContext&) -> std::shared_ptr<report::RowSource> {
            // One row with no fields makes the trailing band print exactly once per family, even
            // when the family has no members.
            return std::make_shared<report::MemoryRowSource>(QStringList{}, QVector<QVariantList>{{}});
        };
        after->bands = {trailingBand(layout, w)};
        Band closing = band(Band::Type::SubDetail, 0);
        closing.subDetail = after;
        listing.bands.append(closing);
    }
    report::ReportDef def = listing.def();
    def.title = listing.title;
    return def;
}

report::RenderedDocument FamilyReports::document(db::Database& db, Layout layout, int congregation,
                                                 const QString& order, const QDateTime& printedAt)
{
    db::Query families(db);
    families.setDefinition(familyQuery(congregation, order));
    families.open();
    // Lider never shows members, so it skips the member query and passes an empty hash.
    const MembersByFamily members = layout == Layout::Lider ? MembersByFamily{} : readMembers(db, congregation);
    const report::ReportDef d = def(layout, datastore::ChurchHeader::church(db),
                                    datastore::ChurchHeader::congregation(db, congregation), printedAt, members);
    return report::BandLayout::layout(d, report::DataSetRowSource(families));
}

report::RenderedDocument FamilyReports::labels(db::Database& db, int congregation, const QString& order,
                                               const QDateTime& printedAt)
{
    // The labels keep familyQuery's joins, filter and order and replace only the selected fields
    // with the names the label sheet reads. The postal code and city are still the leader's.
    db::QueryDef q = familyQuery(congregation, order);
    q.select = {QStringLiteral("TbFam.LidNom AS Nome"),      QStringLiteral("TbFam.End AS Endereco"),
                QStringLiteral("TbBairro.Bairro AS Bairro"), QStringLiteral("TbCad.Cep AS Cep"),
                QStringLiteral("TbCidade.Cidade AS Cidade"), QStringLiteral("TbCidade.UF AS UF")};
    db::Query families(db);
    families.setDefinition(q);
    families.open();
    const report::LabelReport sheet =
        datastore::AddressLabel::standard().report(db, QStringLiteral("Etiquetas - Famílias"), printedAt);
    // One label is laid out per family row, in the register's order.
    return report::LabelLayout::layout(sheet, report::DataSetRowSource(families));
}

} // namespace community
