/*
 * Builds the member listing used by the report benchmark and draws the same listing with plain
 * QPainter calls. The constructor defines a band report: a title and page-number header, a
 * column-header row with a rule, one detail line per member, and a footer with the print time and
 * the record count. writeRawPdf reproduces these bands by hand from the same kColumns table and
 * millimetre constants, so the engine and the loop place the same texts. Both use a fixed print
 * time, so their footers show identical text on every run.
 */
#include "ReportBenchListing.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace bench {

namespace {

using report::Align;
using report::Band;
using report::Element;
using report::ReportFont;

// Millimetres on an A4 portrait page; the content width is 210 − 2 × 10 = 190, the span the rules
// and right-aligned texts reach.
constexpr double Left = 10, Top = 10, Bottom = 15, PageW = 210, PageH = 297;
constexpr double HeaderH = 12, ColumnsH = 6, DetailH = 5, FooterH = 8;
constexpr int Dpi = 1200;

// x and width are millimetres from the left margin. `format` is used only by the engine's data
// element; the raw loop pads the number itself.
struct Column {
    const char* field;
    const char* caption;
    double x, width;
    Align align;
    const char* format;
};

// `field` must match the row source's column names, because both the data elements and the raw
// loop look values up by them.
const Column kColumns[] = {
    {"Matricula", "Matrícula", 0, 18, Align::Right, "00000"}, {"Nome", "Nome", 22, 72, Align::Left, ""},
    {"Nascimento", "Nascimento", 96, 24, Align::Left, ""},    {"Telefone", "Telefone", 122, 32, Align::Left, ""},
    {"Congregacao", "Congregação", 156, 34, Align::Left, ""},
};

Band band(Band::Type type, double height)
{
    Band b;
    b.type = type;
    b.height = height;
    return b;
}

ReportFont font(double points, bool bold = false)
{
    ReportFont f;
    f.pointSize = points;
    f.bold = bold;
    return f;
}

const QDateTime kPrintedAt(QDate(2024, 3, 15), QTime(14, 30, 0));

const QStringList kFirst{"Maria",     "João",   "Ana",       "José",  "Antônio",
                         "Francisca", "Carlos", "Conceição", "Paulo", "Sebastião"};
const QStringList kLast{"da Silva", "dos Santos", "Oliveira",  "Souza",   "Gonçalves",
                        "Pereira",  "Ferreira",   "Rodrigues", "Almeida", "Nascimento"};
const QStringList kChurches{"Sede", "Vila Nova", "Jardim América", "Boa Esperança", "Monte Sião"};

QVector<QVariantList> memberRows(int members)
{
    QVector<QVariantList> rows;
    rows.reserve(members);
    // Names combine kFirst[i % 10], kFirst[(i / 10) % 10] and kLast[(i / 100) % 10], so they
    // repeat every 1000 rows; e.g. i = 123 gives "José Ana dos Santos" in church kChurches[3],
    // "Boa Esperança".
    for (int i = 0; i < members; ++i)
        rows.append({i + 1,
                     QStringLiteral("%1 %2 %3").arg(kFirst[i % 10], kFirst[(i / 10) % 10], kLast[(i / 100) % 10]),
                     QDate(1940, 1, 1).addDays((i * 37) % 25000),
                     QStringLiteral("(11) 9%1-%2").arg(1000 + i % 9000).arg(1000 + (i * 7) % 9000), kChurches[i % 5]});
    return rows;
}

// Device units of a millimetre position on the 1200-dpi PDF.
double px(double mm)
{
    return mm * Dpi / 25.4;
}

// Painting happens in 1200-dpi device units, so the point size is turned into pixels: 9 pt becomes
// 150 px.
QFont deviceFont(const ReportFont& fontSpec)
{
    QFont f = fontSpec.toQFont();
    f.setPixelSize(int(std::lround(fontSpec.pointSize * Dpi / 72.0)));
    return f;
}

} // namespace

ReportBenchListing::ReportBenchListing(int members)
    : m_rows({"Matricula", "Nome", "Nascimento", "Telefone", "Congregacao"}, memberRows(members))
{
    m_def.title = QStringLiteral("Relação de Membros");
    m_def.page.margins = QMarginsF(Left, Top, Left, Bottom);
    m_def.printedAt = kPrintedAt;

    Band header = band(Band::Type::PageHeader, HeaderH);
    header.add(Element::label({0, 0, 140, 7}, QStringLiteral("Relação de Membros"), font(14, true)));
    // Right-aligned in the 50 mm box at x 140, ending at 190 mm, the content's right edge.
    header.add(Element::sys({140, 1, 50, 5}, report::SystemField::PageNumber, QStringLiteral("Página: "), font(9),
                            Align::Right));
    Band columns = band(Band::Type::ColumnHeader, ColumnsH);
    Band detail = band(Band::Type::Detail, DetailH);
    for (const Column& c : kColumns) {
        columns.add(Element::label({c.x, 0, c.width, 5}, QString::fromUtf8(c.caption), font(9, true), c.align));
        detail.add(Element::data({c.x, 0, c.width, 5}, QString::fromLatin1(c.field), font(9), c.align,
                                 QString::fromLatin1(c.format)));
    }
    // The rule sits at 5.5 mm inside the 6 mm column-header band, just under the 5 mm captions.
    columns.add(Element::line({0, 5.5}, {190, 5.5}, 0.3));
    Band footer = band(Band::Type::PageFooter, FooterH);
    footer.add(Element::line({0, 1}, {190, 1}, 0.3));
    footer.add(Element::sys({0, 2, 80, 5}, report::SystemField::DateTime, {}, font(8)));
    footer.add(Element::sys({110, 2, 80, 5}, report::SystemField::RecordCount, QStringLiteral("Membros: "), font(8),
                            Align::Right));
    // Band order is header, column header, detail, footer.
    m_def.bands = {header, columns, detail, footer};
}

int ReportBenchListing::writeRawPdf(const QString& path) const
{
    QPdfWriter writer(path);
    writer.setResolution(Dpi);
    writer.setTitle(m_def.title);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return 0;

    const QFont title = deviceFont(font(14, true)), bold = deviceFont(font(9, true)), plain = deviceFont(font(9)),
                small = deviceFont(font(8));
    const QFontMetricsF boldMetrics(bold, &writer), plainMetrics(plain, &writer), smallMetrics(small, &writer);
    const double titleAscent = QFontMetricsF(title, &writer).ascent();
    // x is offset by the left margin. Right alignment shifts x by the box width minus the text's
    // advance, so the width is ignored for left-aligned text. The ascent turns the top edge into
    // the baseline.
    const auto text = [&](double xMm, double widthMm, double topMm, const QString& s, const QFontMetricsF& metrics,
                          Align align) {
        double x = px(Left + xMm);
        if (align == Align::Right)
            x += px(widthMm) - metrics.horizontalAdvance(s);
        painter.drawText(QPointF(x, px(topMm) + metrics.ascent()), s);
    };
    const auto line = [&](double yMm) {
        // Each rule sets a 0.3 mm flat-capped pen, so the caller resets the pen to plain black
        // before drawing text again.
        painter.setPen(QPen(Qt::black, px(0.3), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(px(Left), px(yMm)), QPointF(px(Left + 190), px(yMm)));
    };

    // (297 − 10 − 15 − 12 − 6 − 8) / 5 = 246 / 5 = 49.2, truncated to 49 rows per page. The 1e-9
    // keeps an exact quotient from truncating one row short through floating-point error. 10,000
    // members give 205 pages.
    const int perPage = int((PageH - Top - Bottom - HeaderH - ColumnsH - FooterH) / DetailH + 1e-9);
    const int count = m_rows.rowCount();
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    const QString printed = kPrintedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString total = QStringLiteral("Membros: %1").arg(count);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        // Fills each page white before drawing on it.
        painter.fillRect(QRectF(0, 0, px(PageW), px(PageH)), Qt::white);
        painter.setPen(Qt::black);
        painter.setFont(title);
        painter.drawText(QPointF(px(Left), px(Top) + titleAscent), m_def.title);
        painter.setFont(plain);
        text(140, 50, Top + 1, QStringLiteral("Página: %1").arg(page + 1), plainMetrics, Align::Right);
        double y = Top + HeaderH;
        painter.setFont(bold);
        for (const Column& c : kColumns)
            text(c.x, c.width, y, QString::fromUtf8(c.caption), boldMetrics, c.align);
        line(y + 5.5);
        painter.setPen(Qt::black);
        y += ColumnsH;
        painter.setFont(plain);
        for (int row = page * perPage; row < std::min(count, (page + 1) * perPage); ++row, y += DetailH) {
            // The registration number is zero-padded to five digits, e.g. 7 becomes "00007",
            // mirroring the "00000" format of the engine's data element.
            text(kColumns[0].x, kColumns[0].width, y,
                 QStringLiteral("%1").arg(m_rows.value(row, "Matricula").toInt(), 5, 10, QLatin1Char('0')),
                 plainMetrics, Align::Right);
            text(kColumns[1].x, 0, y, m_rows.value(row, "Nome").toString(), plainMetrics, Align::Left);
            text(kColumns[2].x, 0, y, m_rows.value(row, "Nascimento").toDate().toString(QStringLiteral("dd/MM/yyyy")),
                 plainMetrics, Align::Left);
            text(kColumns[3].x, 0, y, m_rows.value(row, "Telefone").toString(), plainMetrics, Align::Left);
            text(kColumns[4].x, 0, y, m_rows.value(row, "Congregacao").toString(), plainMetrics, Align::Left);
        }
        // The footer band sits above the bottom margin: 297 − 15 − 8 = 274 mm. Its rule is at 275
        // mm and its texts start at 276 mm.
        const double footerTop = PageH - Bottom - FooterH;
        line(footerTop + 1);
        painter.setPen(Qt::black);
        painter.setFont(small);
        text(0, 80, footerTop + 2, printed, smallMetrics, Align::Left);
        text(110, 80, footerTop + 2, total, smallMetrics, Align::Right);
    }
    // end() finishes the PDF; if it fails, 0 is returned instead of the page count.
    return painter.end() ? pages : 0;
}

} // namespace bench
