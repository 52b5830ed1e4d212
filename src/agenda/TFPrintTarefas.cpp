/*
 * Builds the A4 task listing: one keep-together block per task row under a page header that gains
 * a "Realizado" column caption and a rule, plus a custom page footer. def turns off the Listing's
 * own footer, takes the bands from listing.def(), extends every page-header band and then appends
 * its footer band. document reads the head church from the database and runs the band layout over
 * the task rows. preview stamps the clock's current time and shows the result only when
 * runDbAction succeeds.
 */
#include "TFPrintTarefas.h"

#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/report/BandLayout.h"
#include "platform/report/Listing.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"

namespace agenda {

using report::Band;
using report::Element;

namespace {

constexpr double Line = 4.6;
constexpr double DoneWidth = 20;

report::ReportFont font(bool bold = false)
{
    report::ReportFont f;
    f.pointSize = 9;
    f.bold = bold;
    return f;
}

// Adds a 24-wide bold caption and a value running from 24 to width, with an optional display
// format such as a date pattern. Passing a smaller width shortens the value box.
void item(Band& band, double y, double width, const QString& caption, const QString& field, const QString& format = {})
{
    band.add(Element::label(QRectF(0, y, 24, Line), caption, font(true)));
    band.add(Element::data(QRectF(24, y, width - 24, Line), field, font(), report::Align::Left, format));
}

Band taskBlock(double width)
{
    Band block;
    block.type = Band::Type::Detail;
    block.keepTogether = true;
    // Width left for text before the done column, less a gap of 2. For a width of 170 this is 148,
    // with "Realizado" occupying 150 to 170.
    const double text = width - DoneWidth - 2;
    double y = 1;
    block.add(Element::label(QRectF(0, y, 24, Line), QStringLiteral("Data, Hora:"), font(true)));
    block.add(Element::data(QRectF(24, y, 22, Line), QStringLiteral("Data"), font(), report::Align::Left,
                            QStringLiteral("dd/MM/yyyy")));
    block.add(Element::data(QRectF(46, y, 16, Line), QStringLiteral("Hora"), font(), report::Align::Left,
                            QStringLiteral("HH:mm")));
    Element done = Element::data(QRectF(width - DoneWidth, y, DoneWidth, Line), QStringLiteral("Realizado"), font(),
                                 report::Align::Center);
    // A null or false "Realizado" prints "Não"; any true value prints "Sim".
    done.compute = [](const report::RowContext& row) {
        return row.value(QStringLiteral("Realizado")).toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    };
    block.add(done);
    y += Line;
    item(block, y, text, QStringLiteral("Atividade:"), QStringLiteral("Atividade"));
    y += Line;
    Element obsCaption = Element::label(QRectF(0, y, 24, Line), QStringLiteral("Obs...:"), font(true));
    block.add(obsCaption);
    // The notes end at x = text, the same edge as the activity. Word wrap and canGrow let long
    // notes take more than one line.
    Element obs = Element::data(QRectF(24, y, text - 24, Line), QStringLiteral("Obs"), font());
    obs.wordWrap = true;
    obs.canGrow = true;
    block.add(obs);
    y += Line;
    // Passing 70 as the width keeps the phone value within 24–70; the "Celular" caption follows at
    // 72 and its value at 88–128.
    item(block, y, 70, QStringLiteral("Fone:"), QStringLiteral("Fone"));
    block.add(Element::label(QRectF(72, y, 16, Line), QStringLiteral("Celular:"), font(true)));
    block.add(Element::data(QRectF(88, y, 40, Line), QStringLiteral("Celular"), font()));
    y += Line;
    item(block, y, 70, QStringLiteral("Conclusão:"), QStringLiteral("DataOk"), QStringLiteral("dd/MM/yyyy"));
    // The rows sit at y 1, 5.6, 10.2, 14.8 and 19.4; the rule is at 25 and the block is 26.5 high.
    y += Line + 1;
    block.add(Element::line(QPointF(0, y), QPointF(width, y), 0.1));
    block.height = y + 1.5;
    return block;
}

// Seven-unit band with a rule at the top and three fields at y 1.5: the record count on the left,
// a centred 70-wide date and time, and the page number right-aligned in the last 40 units.
Band footer(double width)
{
    Band band;
    band.type = Band::Type::PageFooter;
    band.height = 7;
    band.add(Element::line(QPointF(0, 0.5), QPointF(width, 0.5)));
    band.add(
        Element::sys(QRectF(0, 1.5, 50, 5), report::SystemField::RecordCount, QStringLiteral("Registros:  "), font()));
    band.add(Element::sys(QRectF(width / 2 - 35, 1.5, 70, 5), report::SystemField::DateTime, QStringLiteral("Data:  "),
                          font(), report::Align::Center));
    band.add(Element::sys(QRectF(width - 40, 1.5, 40, 5), report::SystemField::PageNumber, QStringLiteral("Pag.:  "),
                          font(), report::Align::Right));
    return band;
}

} // namespace

report::ReportDef TFPrintTarefas::def(const datastore::ChurchInfo& church, const QString& status,
                                      const QDateTime& printedAt)
{
    report::Listing listing;
    listing.title = QString::fromUtf8(Title);
    listing.subtitles = {status};
    listing.printedAt = printedAt;
    listing.page.paper = QPageSize::A4;
    listing.page.orientation = QPageLayout::Portrait;
    listing.page.margins = QMarginsF(20, 15, 20, 15);
    listing.header = datastore::ChurchHeader::listingHeader(church);
    // The Listing's footer is switched off because this report appends its own footer band after
    // def() is built.
    listing.footer = false;
    const double width = listing.width();
    listing.bands.append(taskBlock(width));
    report::ReportDef d = listing.def();
    // The caption of the done column closes the page header, under the title and the status line.
    for (Band& band : d.bands) {
        if (band.type != Band::Type::PageHeader)
            continue;
        // The caption goes below whatever the Listing already put in the header. The rule follows
        // at y + 5.5, and the band grows to y + 6.5.
        const double y = band.height;
        band.add(Element::label(QRectF(width - DoneWidth, y, DoneWidth, 5), QStringLiteral("Realizado"), font(true),
                                report::Align::Center));
        band.add(Element::line(QPointF(0, y + 5.5), QPointF(width, y + 5.5)));
        band.height = y + 6.5;
    }
    // The footer is appended to the finished definition's bands, not to listing.bands.
    d.bands.append(footer(width));
    return d;
}

report::RenderedDocument TFPrintTarefas::document(db::Database& db, const db::DataSet& tasks, const QString& status,
                                                  const QDateTime& printedAt)
{
    const report::ReportDef d = def(datastore::ChurchHeader::church(db), status, printedAt);
    return report::BandLayout::layout(d, report::DataSetRowSource(tasks));
}

void TFPrintTarefas::preview(db::Database& db, const db::DataSet& tasks, const QString& status, QWidget* parent)
{
    report::RenderedDocument doc;
    if (ui::runDbAction([&] { doc = document(db, tasks, status, os::clock().now()); }))
        report::preview(doc, parent);
}

} // namespace agenda
