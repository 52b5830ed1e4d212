/*
 * Builds and previews the group list: one row per group with its leader, and optionally each
 * group's participant names under it. The names are fetched beforehand in one query over all group
 * codes and kept in a hash keyed by group code. A sub-detail band reads that hash for each printed
 * group. preview builds the document inside runDbAction and opens the preview only when that
 * succeeded.
 */
#include "TFPrintGrup.h"

#include "GroupParticipants.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/report/BandLayout.h"
#include "platform/report/Listing.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"

#include <memory>

namespace community {

using report::Band;
using report::Element;

namespace {

const QString kRegGrup = QStringLiteral("RegGrup");

report::ReportFont font(double size, bool bold = false)
{
    report::ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// Positions follow the width. For a width of 190, the date caption starts at 65, the date at 76,
// and the page number fills 150 to 190.
Band footer(double width)
{
    Band band;
    band.type = Band::Type::PageFooter;
    band.height = 7;
    band.add(Element::line(QPointF(0, 0.5), QPointF(width, 0.5)));
    band.add(Element::label(QRectF(0, 1.5, 14, 5), QStringLiteral("Grupos:"), font(9, true)));
    band.add(Element::sys(QRectF(14, 1.5, 30, 5), report::SystemField::RecordCount, {}, font(9)));
    band.add(Element::label(QRectF(width / 2 - 30, 1.5, 11, 5), QStringLiteral("Data:"), font(9, true)));
    band.add(Element::sys(QRectF(width / 2 - 19, 1.5, 49, 5), report::SystemField::DateTime, {}, font(9)));
    band.add(Element::sys(QRectF(width - 40, 1.5, 40, 5), report::SystemField::PageNumber, QStringLiteral("Pag. "),
                          font(9), report::Align::Right));
    return band;
}

Band participantBands(const QHash<int, QStringList>& names, double width)
{
    auto sub = std::make_shared<report::SubDetail>();
    // The hash is copied into the source. For each printed group, its RegGrup picks the names, and
    // a code missing from the hash yields no rows.
    sub->source = [names](const report::RowContext& master) -> std::shared_ptr<report::RowSource> {
        QVector<QVariantList> rows;
        for (const QString& name : names.value(master.value(kRegGrup).toInt()))
            rows.append({name});
        return std::make_shared<report::MemoryRowSource>(QStringList{QStringLiteral("Nome")}, rows);
    };
    Band caption;
    caption.type = Band::Type::GroupHeader;
    caption.height = 5.5;
    caption.add(Element::label(QRectF(18, 0.5, 60, 4.5), QStringLiteral("Participantes"), font(9, true)));
    Band name;
    name.type = Band::Type::Detail;
    name.height = 4.5;
    name.add(Element::data(QRectF(24, 0, width - 24, 4.5), QStringLiteral("Nome"), font(9)));
    Band gap;
    gap.type = Band::Type::GroupFooter;
    gap.height = 2;
    sub->bands = {caption, name, gap};
    Band band;
    band.type = Band::Type::SubDetail;
    band.subDetail = sub;
    return band;
}

} // namespace

report::ReportDef TFPrintGrup::def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                                   const QDateTime& printedAt, const QHash<int, QStringList>* participants)
{
    report::Listing listing;
    listing.title = QString::fromUtf8(Title);
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::A4;
    listing.page.orientation = QPageLayout::Portrait;
    listing.page.margins = QMarginsF(10, 15, 10, 15);
    // The church header reports the height it used. The group line goes just below it, and the
    // lambda returns that height plus 5, so 20 becomes 25.
    listing.header = [church, congregation](Band& band) {
        double used = datastore::ChurchHeader::add(band, church, congregation);
        // The group at the top of the page.
        band.add(Element::label(QRectF(0, used, 18, 4.5), QStringLiteral("Grupo:"), font(10, true)));
        band.add(Element::data(QRectF(18, used, 150, 4.5), QStringLiteral("NomeGrup"), font(10)));
        return used + 5;
    };
    listing.columns = {{kRegGrup, 20, QStringLiteral("Registro"), report::Align::Left},
                       {QStringLiteral("NomeGrup"), 85, QStringLiteral("Nome do Grupo")},
                       {QStringLiteral("NomeLider"), 0, QStringLiteral("Nome do Líder")}};
    listing.footer = false;
    // The participant band is added only when names are given; a null pointer prints the groups
    // alone.
    if (participants)
        listing.bands.append(participantBands(*participants, listing.width()));
    report::ReportDef d = listing.def();
    d.bands.append(footer(listing.width()));
    return d;
}

QHash<int, QStringList> TFPrintGrup::participantNames(db::Database& db, const db::DataSet& groups)
{
    QVariantList codes;
    // Every row of the data set is read by index, so the names cover all groups being printed, not
    // just the current one.
    for (int row = 0; row < groups.recordCount(); ++row)
        codes << groups.valueAt(row, kRegGrup);
    db::Query q(db);
    q.setDefinition(GroupParticipants::query(db::Filter::in(QStringLiteral("TbGrup2.CodGrup1"), codes)));
    q.open();
    QHash<int, QStringList> names;
    // Names gather under their CodGrup1 in the order the query returns them. Example: rows (3, A),
    // (8, B), (3, C) give 3 → [A, C] and 8 → [B].
    for (int row = 0; row < q.recordCount(); ++row)
        names[q.valueAt(row, QStringLiteral("CodGrup1")).toInt()].append(
            q.valueAt(row, QStringLiteral("Nome")).toString());
    return names;
}

report::RenderedDocument TFPrintGrup::document(db::Database& db, const db::DataSet& groups, int congregation,
                                               bool withParticipants, const QDateTime& printedAt)
{
    // Names are fetched only for the print with participants.
    const QHash<int, QStringList> names = withParticipants ? participantNames(db, groups) : QHash<int, QStringList>();
    const report::ReportDef d =
        def(datastore::ChurchHeader::church(db), datastore::ChurchHeader::congregation(db, congregation), printedAt,
            withParticipants ? &names : nullptr);
    return report::BandLayout::layout(d, report::DataSetRowSource(groups));
}

void TFPrintGrup::preview(db::Database& db, const db::DataSet& groups, int congregation, bool withParticipants,
                          QWidget* parent)
{
    report::RenderedDocument doc;
    // The print time comes from the clock, and the preview opens only when runDbAction reports
    // that the document was built.
    if (ui::runDbAction([&] { doc = document(db, groups, congregation, withParticipants, os::clock().now()); }))
        report::preview(doc, parent);
}

} // namespace community
