/*
 * Produces the listing of a congregation's unbaptised children. selection filters TbCad rows, and
 * def lays out an A4 listing from header and footer bands built by a MemberListFrame. document
 * opens a read-only table in name order with that filter, then lays the def over its rows. Church
 * and congregation details for the header are read from the database while the document is built.
 */
#include "ChildrenReport.h"

#include "MemberListFrame.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"
#include "platform/report/Listing.h"

namespace community {

db::Filter ChildrenReport::selection(int congregation)
{
    // Both conditions must hold: for congregation 2 the rows kept are those with Membro = 3 and
    // CodIgr = 2.
    return db::Filter::eq(QStringLiteral("Membro"), 3) && db::Filter::eq(QStringLiteral("CodIgr"), congregation);
}

report::ReportDef ChildrenReport::def(const datastore::ChurchInfo& church,
                                      const datastore::CongregationInfo& congregation, const QDateTime& printedAt)
{
    const MemberListFrame frame{{{QStringLiteral("Formato:"), QStringLiteral("Crianças não batizadas")}},
                                QStringLiteral("Registros: "),
                                QStringLiteral("Data: "),
                                QStringLiteral("Pag. ")};
    report::Listing listing;
    listing.title = QStringLiteral("Secretaria de Igrejas - Listagem de Crianças");
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::A4;
    listing.page.margins = QMarginsF(10, 15, 10, 15);
    listing.header = frame.header(church, congregation);
    listing.columns = {
        {QStringLiteral("Registro"), 16, QStringLiteral("Cod"), report::Align::Left, QStringLiteral("00000")},
        {QStringLiteral("Nome"), 0, QStringLiteral("Nome")},
        {QStringLiteral("Sx"), 12, QStringLiteral("Sexo")},
        {QStringLiteral("Fone"), 28, QStringLiteral("Fone")},
        {QStringLiteral("Mae"), 60, QStringLiteral("Mãe")}};
    // The listing's own footer is turned off. The frame's footer band is appended after the def is
    // built, sized to listing.width(), so it replaces the standard footer rather than adding a
    // second one.
    listing.footer = false;
    report::ReportDef def = listing.def();
    def.bands.append(frame.footer(listing.width()));
    return def;
}

report::RenderedDocument ChildrenReport::document(db::Database& db, int congregation, const QDateTime& printedAt)
{
    db::Table children(db, QStringLiteral("TbCad"));
    // The report only reads, so the table is opened read-only.
    children.setReadOnly(true);
    children.setOrder({QStringLiteral("Nome")});
    children.setFilter(selection(congregation));
    children.open();
    const report::ReportDef d =
        def(datastore::ChurchHeader::church(db), datastore::ChurchHeader::congregation(db, congregation), printedAt);
    return report::BandLayout::layout(d, report::DataSetRowSource(children));
}

} // namespace community
