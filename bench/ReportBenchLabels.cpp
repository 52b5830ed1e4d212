/*
 * Supplies the address-label benchmark with synthetic address rows and a hand-written QPdfWriter
 * loop that draws each label element's text at the sheet position the label layout uses. Positions
 * are in millimetres and are converted to 1200-dpi device units. Labels fill the sheet row by row,
 * starting a new page every perPage labels.
 */
#include "ReportBenchLabels.h"

#include "datastore/AddressLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace bench {

namespace {

constexpr int Dpi = 1200;

double px(double mm)
{
    // 25.4 mm per inch, so 25.4 mm maps to 1200 device units.
    return mm * Dpi / 25.4;
}

QVector<QVariantList> addressRows(int count)
{
    const QStringList streets{"Rua das Flores", "Av. Brasil", "Travessa São João", "Rua Sete de Setembro"};
    const QStringList places{"Centro", "Vila Nova", "Jardim América", "Boa Vista"};
    QVector<QVariantList> rows;
    rows.reserve(count);
    // The rows cycle through streets by i % 4 and places by (i / 4) % 4. For example, i = 5 gives
    // "Membro número 6 da Silva", "Av. Brasil, 15", "Vila Nova" and "13005-000".
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("Membro número %1 da Silva").arg(i + 1),
                     QStringLiteral("%1, %2").arg(streets[i % 4]).arg(10 + i % 990), places[(i / 4) % 4],
                     QStringLiteral("%1-000").arg(13000 + i % 900), QStringLiteral("Campinas"), QStringLiteral("SP")});
    return rows;
}

} // namespace

ReportBenchLabels::ReportBenchLabels(int labels)
    : m_labels(datastore::AddressLabel::standard().report(QStringLiteral("Etiquetas"),
                                                          QDateTime(QDate(2024, 3, 15), QTime(14, 30)))),
      m_rows(datastore::AddressLabel::fields(), addressRows(labels))
{}

int ReportBenchLabels::writeRawPdf(const QString& path) const
{
    const report::LabelSheet& sheet = m_labels.sheet;
    QPdfWriter writer(path);
    writer.setResolution(Dpi);
    writer.setTitle(m_labels.title);
    // Zero margins, because the sheet's left/top offsets and element rects are measured from the
    // page edge.
    writer.setPageLayout(
        QPageLayout(QPageSize(sheet.paper), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return 0;
    // Every element is drawn with the first element's font. Its pixel size is points × 1200 / 72,
    // so a 9-point font becomes 150 px.
    QFont font = m_labels.elements.first().font.toQFont();
    font.setPixelSize(int(std::lround(m_labels.elements.first().font.pointSize * Dpi / 72.0)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes a baseline, so the ascent is added to each element's top edge.
    const double ascent = QFontMetricsF(font, &writer).ascent();

    const int count = m_rows.rowCount();
    const int perPage = sheet.perPage();
    // Pages are rounded up and are at least 1; e.g. 10,000 labels at 30 per sheet would give 334
    // pages.
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    for (int i = 0; i < count; ++i) {
        const int onPage = i % perPage;
        if (i > 0 && onPage == 0)
            writer.newPage();
        // The column is onPage % columns and the row is onPage / columns; e.g. with 3 columns,
        // label 4 sits in column 1, row 1, one pitch right and one pitch down.
        const double x = sheet.left + (onPage % sheet.columns) * sheet.pitch.width();
        const double y = sheet.top + (onPage / sheet.columns) * sheet.pitch.height();
        for (const report::Element& e : m_labels.elements)
            painter.drawText(QPointF(px(x + e.rect.left()), px(y + e.rect.top()) + ascent),
                             m_rows.value(i, e.field).toString());
    }
    return pages;
}

} // namespace bench
