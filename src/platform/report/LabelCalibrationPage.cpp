/*
 * Builds a one-page test document for calibrating label printing. It holds a dashed outline of
 * each label where the calibrated sheet puts it, millimetre rulers along the top and left paper
 * edges, and a box with the current settings. Small helpers make the items: ruler ticks are lines,
 * and text is measured with TextMeasurer so that its box grows to fit its lines. All positions are
 * in mm from the paper's top-left corner.
 */
#include "LabelLayout.h"

#include "TextMeasurer.h"

#include <QLocale>

#include <cmath>

namespace report {

namespace {

constexpr double RulerPen = 0.15;
constexpr double TickMm = 2.0; // every millimetre
constexpr double FiveTickMm = 3.5;
constexpr double TenTickMm = 5.0;
constexpr double OutlinePen = 0.2;

ReportFont font(double size, bool bold = false)
{
    ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

RenderedItem line(const QPointF& from, const QPointF& to)
{
    RenderedItem item;
    item.kind = RenderedItem::Kind::Line;
    item.rect = QRectF(from, to);
    item.penWidth = RulerPen;
    return item;
}

RenderedItem text(const QRectF& rect, const QString& value, const ReportFont& font, Align align, bool wrap)
{
    const TextMeasurer::Lines lines = TextMeasurer::instance().layout(value, font, rect.width(), wrap);
    RenderedItem item;
    item.kind = RenderedItem::Kind::Text;
    // The box keeps at least the given height and grows when the wrapped lines need more.
    item.rect = QRectF(rect.topLeft(), QSizeF(rect.width(), std::max(rect.height(), lines.height())));
    item.lines = lines.lines;
    item.font = font;
    item.align = align;
    item.lineHeight = lines.lineHeight;
    item.ascent = lines.ascent;
    return item;
}

double tick(int mm)
{
    // Multiples of 10 are checked first because they are also multiples of 5: 10 gives 5.0 mm, 5
    // gives 3.5 mm, other values give 2.0 mm.
    return mm % 10 == 0 ? TenTickMm : mm % 5 == 0 ? FiveTickMm : TickMm;
}

// Ticks from the paper's very edge: what a printer cannot reach shows as missing ticks.
void addRulers(RenderedPage& page, const QSizeF& paper)
{
    const ReportFont numbers = font(6);
    // One tick per whole millimetre of the width, with numbers every 10 mm except 0, centred in a
    // 10 mm box under the long tick.
    for (int mm = 0; mm <= int(std::floor(paper.width())); ++mm) {
        page.items.append(line(QPointF(mm, 0), QPointF(mm, tick(mm))));
        if (mm > 0 && mm % 10 == 0)
            page.items.append(
                text(QRectF(mm - 5, TenTickMm + 0.3, 10, 2.5), QString::number(mm), numbers, Align::Center, false));
    }
    for (int mm = 0; mm <= int(std::floor(paper.height())); ++mm) {
        page.items.append(line(QPointF(0, mm), QPointF(tick(mm), mm)));
        if (mm > 0 && mm % 10 == 0)
            page.items.append(
                text(QRectF(TenTickMm + 0.5, mm - 1.2, 10, 2.5), QString::number(mm), numbers, Align::Left, false));
    }
}

QString settingsText(const LabelCalibration& c)
{
    // The Brazil Portuguese locale prints a decimal comma, with two decimals.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto mm = [&br](double v) { return br.toString(v, 'f', 2) + QStringLiteral(" mm"); };
    return QStringLiteral("Calibração de etiquetas\n"
                          "A - Margem Esquerda: %1   B - Margem Topo: %2\n"
                          "1 - Altura: %3 %   2 - Espaço entre coluna: %4")
        .arg(mm(c.left), mm(c.top), br.toString(c.heightFactor() * 100, 'f', 2), mm(c.columnGap));
}

} // namespace

RenderedDocument LabelLayout::calibrationPage(const LabelSheet& sheet, const LabelCalibration& calibration)
{
    RenderedDocument doc;
    doc.title = QStringLiteral("Calibração de etiquetas");
    doc.pageSize = QPageSize(sheet.paper);
    doc.orientation = QPageLayout::Portrait;
    RenderedPage page;

    // The outlines use the calibrated sheet, so they show where labels will actually print.
    const LabelSheet printed = calibration.applyTo(sheet);
    for (int row = 0; row < printed.rows; ++row) {
        for (int column = 0; column < printed.columns; ++column) {
            RenderedItem outline;
            outline.kind = RenderedItem::Kind::Rect;
            outline.rect = QRectF(cornerOf(printed, Cell{0, column, row}), printed.labelSize);
            outline.penWidth = OutlinePen;
            outline.penStyle = LineStyle::Dashed;
            page.items.append(outline);
        }
    }
    addRulers(page, doc.pageSizeMm());

    // In the first row's last label: away from the left ruler's numbers.
    if (printed.rows > 0 && printed.columns > 0) {
        // cornerOf gives the top-left of the first row's last label.
        const QPointF corner = cornerOf(printed, Cell{0, printed.columns - 1, 0});
        // A 2 mm inset on every side keeps the text inside the dashed outline.
        const QRectF inside(corner + QPointF(2, 2), printed.labelSize - QSizeF(4, 4));
        page.items.append(text(inside, settingsText(calibration), font(8), Align::Center, true));
    }
    doc.pages.append(page);
    return doc;
}

} // namespace report
