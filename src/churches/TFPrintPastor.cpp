#include "TFPrintPastor.h"

#include "datastore/LabelSettings.h"
#include "datastore/PlaceLookups.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"

#include <QHash>

namespace churches {

namespace {

const QStringList kFields{QStringLiteral("Nome"),   QStringLiteral("Endereco"), QStringLiteral("Bairro"),
                          QStringLiteral("Cidade"), QStringLiteral("UF"),       QStringLiteral("Cep")};

} // namespace

report::LabelReport TFPrintPastor::labels(const QDateTime& printedAt)
{
    report::LabelReport r;
    r.title = QStringLiteral("Etiquetas - Pastores");
    r.sheet = report::LabelSheet::standard();
    r.printedAt = printedAt;
    report::ReportFont font;
    font.pointSize = 9;
    const double width = r.sheet.labelSize.width();
    using report::Element;
    r.elements << Element::data(QRectF(0, 3.2, width, 4.5), QStringLiteral("Nome"), font)
               << Element::data(QRectF(0, 7.9, width, 4.5), QStringLiteral("Endereco"), font)
               << Element::data(QRectF(0, 12.7, width, 4.5), QStringLiteral("Bairro"), font)
               << Element::data(QRectF(0, 17.5, 21.0, 4.5), QStringLiteral("Cep"), font)
               << Element::data(QRectF(21.2, 17.5, 84.7 - 21.2 - 0.5, 4.5), QStringLiteral("Cidade"), font)
               << Element::data(QRectF(84.7, 17.5, width - 84.7, 4.5), QStringLiteral("UF"), font);
    return r;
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
    if (!wanted.isEmpty()) {
        pastors.open();
        for (int row = 0; row < pastors.recordCount(); ++row) {
            QVariantList values;
            for (const QString& f : kFields)
                values << pastors.valueAt(row, f);
            byCode.insert(pastors.valueAt(row, QStringLiteral("CodPastor")).toInt(), values);
        }
    }
    QVector<QVariantList> rows;
    for (int code : codes)
        if (byCode.contains(code))
            rows << byCode.value(code);
    const report::MemoryRowSource source(kFields, rows);
    report::LabelReport sheet = labels(printedAt);
    sheet.calibration = datastore::labelCalibration(db); // this printer's alignment
    return report::LabelLayout::layout(sheet, source);
}

void TFPrintPastor::preview(db::Database& db, const QList<int>& codes, QWidget* parent)
{
    report::RenderedDocument doc;
    if (ui::runDbAction([&] { doc = document(db, codes, os::clock().now()); }))
        report::preview(doc, parent);
}

} // namespace churches
