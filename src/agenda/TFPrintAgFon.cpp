/*
 * Prints the contact agenda as a tabular listing in one of two formats. def sets up an A4 portrait
 * page, the church header with a "Formato:" line and the format's columns. document resolves the
 * church and congregation data and fills the listing from the given data set. preview refuses an
 * empty set, renders with the current time and opens the preview only when rendering succeeds.
 */
#include "TFPrintAgFon.h"

#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/report/BandLayout.h"
#include "platform/report/Listing.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

namespace agenda {

report::ReportDef TFPrintAgFon::def(Format format, const datastore::ChurchInfo& church,
                                    const datastore::CongregationInfo& congregation, const QDateTime& printedAt)
{
    const bool details = format == Format::Detalhes;
    const QString formatName = details ? QStringLiteral("Detalhes") : QStringLiteral("Simples");
    report::Listing listing;
    listing.title = QString::fromUtf8(Title);
    listing.caption = QStringLiteral("Agenda de Contatos");
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::A4;
    listing.page.orientation = QPageLayout::Portrait;
    listing.page.margins = QMarginsF(10, 10, 10, 15);
    // The header captures church, congregation and format name by value. It returns the total
    // height: the church header's own, plus the format line placed below it at offset used.
    listing.header = [church, congregation, formatName](report::Band& band) {
        const double used = datastore::ChurchHeader::add(band, church, congregation);
        return used + datastore::ChurchHeader::addLines(band, {{QStringLiteral("Formato:"), formatName}}, used);
    };
    if (details) {
        // Ten columns across 190 mm: the phone book's lines in a smaller type.
        listing.fontSize = 6.5;
        // On the 190 mm width, the fixed columns add up to 9 + 3×15 + 26 + 16 + 16 + 23 + 23 =
        // 158, with nine 1 mm gaps between the ten columns; Nome is left at 0.
        listing.columnGap = 1;
        listing.columns = {{QStringLiteral("Registro"), 9, QStringLiteral("Registro")},
                           {QStringLiteral("Nome"), 0, QStringLiteral("Nome")},
                           {QStringLiteral("Fone1"), 15, QStringLiteral("Fone 1")},
                           {QStringLiteral("Fone2"), 15, QStringLiteral("Fone 2")},
                           {QStringLiteral("Fone3"), 15, QStringLiteral("Fone 3")},
                           {QStringLiteral("Endereco"), 26, QStringLiteral("Endereço")},
                           {QStringLiteral("Bairro"), 16, QStringLiteral("Bairro")},
                           {QStringLiteral("Cidade"), 16, QStringLiteral("Cidade")},
                           {QStringLiteral("Email1"), 23, QStringLiteral("Email 1")},
                           {QStringLiteral("Email2"), 23, QStringLiteral("Email 2")}};
    } else {
        // The simple format keeps the listing's default type size and gap. Its fixed columns add
        // up to 18 + 3×26 = 96, with Nome again at 0.
        listing.columns = {{QStringLiteral("Registro"), 18, QStringLiteral("Registro")},
                           {QStringLiteral("Nome"), 0, QStringLiteral("Nome")},
                           {QStringLiteral("Fone1"), 26, QStringLiteral("Fone 1")},
                           {QStringLiteral("Fone2"), 26, QStringLiteral("Fone 2")},
                           {QStringLiteral("Fone3"), 26, QStringLiteral("Fone 3")}};
    }
    return listing.def();
}

report::RenderedDocument TFPrintAgFon::document(db::Database& db, const db::DataSet& contacts, int congregation,
                                                Format format, const QDateTime& printedAt)
{
    const report::ReportDef d = def(format, datastore::ChurchHeader::church(db),
                                    datastore::ChurchHeader::congregation(db, congregation), printedAt);
    // Rows come from the given data set in its current order; the congregation only feeds the
    // header.
    return report::BandLayout::layout(d, report::DataSetRowSource(contacts));
}

void TFPrintAgFon::preview(db::Database& db, const db::DataSet& contacts, int congregation, Format format,
                           QWidget* parent)
{
    // Checked before any rendering, so an empty listing is never built or shown.
    if (contacts.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registros para impressão!"));
        return;
    }
    report::RenderedDocument doc;
    // The preview opens only when runDbAction returns true for the rendering step.
    if (ui::runDbAction([&] { doc = document(db, contacts, congregation, format, os::clock().now()); }))
        report::preview(doc, parent);
}

} // namespace agenda
