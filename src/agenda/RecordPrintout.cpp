/*
 * Builders shared by the event and minute printouts: a font, an A4 page definition, a header band
 * with a title under the church header, and a one-row source taken from the current record.
 */
#include "RecordPrintout.h"

#include "platform/db/DataSet.h"

namespace agenda::printout {

using report::Band;
using report::Element;

report::ReportFont font(double size, bool bold)
{
    report::ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

report::ReportDef page(const QString& caption)
{
    report::ReportDef def;
    def.title = caption;
    def.page.paper = QPageSize::A4;
    def.page.orientation = QPageLayout::Portrait;
    def.page.margins = QMarginsF(10, 10, 10, 15);
    return def;
}

Band header(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation, const QString& title)
{
    Band band;
    band.type = Band::Type::PageHeader;
    band.height = 0;
    // The band is sized from what ChurchHeader::add reports. For example, used = 20 puts the title
    // at 22–28 mm, the rule at 29 mm and makes the band 31 mm high.
    const double used = datastore::ChurchHeader::add(band, church, congregation);
    band.add(Element::label(QRectF(0, used + 2, Width, 6), title, font(12, true), report::Align::Center));
    band.add(Element::line(QPointF(0, used + 9), QPointF(Width, used + 9)));
    band.height = used + 11;
    return band;
}

report::MemoryRowSource currentRow(const db::DataSet& records, const QStringList& fields)
{
    QVector<QVariantList> rows;
    // An empty set or a negative recNo() yields the field names with no rows. Callers test this
    // with rowCount().
    if (!records.isEmpty() && records.recNo() >= 0) {
        QVariantList row;
        for (const QString& f : fields)
            row.append(records.value(f));
        rows.append(row);
    }
    return report::MemoryRowSource(fields, rows);
}

} // namespace agenda::printout
