/*
 * Prints the archive of removed members. selection builds the row filter, def lays out the page
 * with a reason line in the header, and document opens a read-only, name-ordered TbCad table with
 * each removal reason looked up from TbRem and lays it out. Both the filter and the header's
 * reason text depend on whether a reason was given.
 */
#include "TFPrintArqMor.h"

#include "MemberListFrame.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"
#include "platform/report/Listing.h"

namespace community {

db::Filter TFPrintArqMor::selection(int congregation, const QVariant& reason)
{
    // Example: congregation 5 with a null reason gives Membro = 2 and CodIgr = 5; reason 3 adds
    // CdRem = 3.
    db::Filter f =
        db::Filter::eq(QStringLiteral("Membro"), 2) && db::Filter::eq(QStringLiteral("CodIgr"), congregation);
    if (!reason.isNull())
        f = f && db::Filter::eq(QStringLiteral("CdRem"), reason);
    return f;
}

report::ReportDef TFPrintArqMor::def(const datastore::ChurchInfo& church,
                                     const datastore::CongregationInfo& congregation, const QString& reasonText,
                                     const QDateTime& printedAt)
{
    const MemberListFrame frame{
        {{QStringLiteral("Motivo:"), reasonText}}, QStringLiteral("Registros:  "), {}, QStringLiteral("Pag.  ")};
    report::Listing listing;
    listing.title = QStringLiteral("Secretaria de Igrejas - Arquivo Morto");
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::A4;
    listing.page.margins = QMarginsF(20, 15, 20, 15);
    listing.header = frame.header(church, congregation);
    listing.columns = {{QStringLiteral("Registro"), 18, QStringLiteral("Registro")},
                       {QStringLiteral("Nome"), 0, QStringLiteral("Nome")},
                       {QStringLiteral("Remocao"), 45, QStringLiteral("Motivo Remoção")},
                       {QStringLiteral("DataExclusao"), 24, QStringLiteral("Data Remoção"), report::Align::Left,
                        QStringLiteral("dd/MM/yyyy")}};
    // The listing's own footer is turned off; the frame's footer, sized to the listing width, is
    // appended instead.
    listing.footer = false;
    report::ReportDef def = listing.def();
    def.bands.append(frame.footer(listing.width()));
    return def;
}

report::RenderedDocument TFPrintArqMor::document(db::Database& db, int congregation, const QVariant& reason,
                                                 const QDateTime& printedAt)
{
    db::Table members(db, QStringLiteral("TbCad"));
    members.setReadOnly(true);
    members.setOrder({QStringLiteral("Nome")});
    members.setFilter(selection(congregation, reason));
    members.addLookup(QStringLiteral("Remocao"), QStringLiteral("CdRem"), QStringLiteral("TbRem"),
                      QStringLiteral("CodRem"), QStringLiteral("Remocao"));
    members.open();
    const QString reasonText = reason.isNull() ? QStringLiteral("Todos")
                                               : db.lookup(QStringLiteral("TbRem"), QStringLiteral("CodRem"), reason,
                                                           QStringLiteral("Remocao"))
                                                     .toString();
    const report::ReportDef d = def(datastore::ChurchHeader::church(db),
                                    datastore::ChurchHeader::congregation(db, congregation), reasonText, printedAt);
    return report::BandLayout::layout(d, report::DataSetRowSource(members));
}

} // namespace community
