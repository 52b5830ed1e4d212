/*
 * Prints address labels for chosen pastors. document reads the pastors with the given codes and
 * keeps the label fields of each. It then lays them out on the pastor label sheet with the
 * database's label calibration. preview does the same with the current time and shows the result.
 */
#include "TFPrintPastor.h"

#include "datastore/AddressLabel.h"
#include "datastore/LabelSettings.h"
#include "datastore/PlaceLookups.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"

#include <QHash>

namespace churches {

report::LabelReport TFPrintPastor::labels(const QDateTime& printedAt)
{
    return datastore::AddressLabel::pastor().report(QStringLiteral("Etiquetas - Pastores"), printedAt);
}

report::RenderedDocument TFPrintPastor::document(db::Database& db, const QList<int>& codes, const QDateTime& printedAt)
{
    QVariantList wanted;
    for (int code : codes)
        wanted << code;
    db::Table pastors(db, QStringLiteral("TbPastor"));
    pastors.setReadOnly(true);
    datastore::addPlaceLookups(pastors, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"));
    pastors.setFilter(db::Filter::in(QStringLiteral("CodPastor"), wanted));
    QHash<int, QVariantList> byCode;
    // An empty code list opens nothing and gives a sheet with no labels.
    if (!wanted.isEmpty()) {
        pastors.open();
        for (int row = 0; row < pastors.recordCount(); ++row) {
            QVariantList values;
            for (const QString& f : datastore::AddressLabel::fields())
                values << pastors.valueAt(row, f);
            // Rows are keyed by code so they can be put back in the caller's order.
            byCode.insert(pastors.valueAt(row, QStringLiteral("CodPastor")).toInt(), values);
        }
    }
    QVector<QVariantList> rows;
    // Labels follow the order of codes, not of the table. A code with no pastor is skipped, and a
    // repeated code gives a repeated label.
    for (int code : codes)
        if (byCode.contains(code))
            rows << byCode.value(code);
    const report::MemoryRowSource source(datastore::AddressLabel::fields(), rows);
    report::LabelReport sheet = labels(printedAt);
    sheet.calibration = datastore::labelCalibration(db); // this printer's alignment
    return report::LabelLayout::layout(sheet, source);
}

void TFPrintPastor::preview(db::Database& db, const QList<int>& codes, QWidget* parent)
{
    report::RenderedDocument doc;
    // The preview opens only when runDbAction reports that building the labels succeeded.
    if (ui::runDbAction([&] { doc = document(db, codes, os::clock().now()); }))
        report::preview(doc, parent);
}

} // namespace churches
