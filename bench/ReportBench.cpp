/*
 * Times the report engine against hand-written QPainter code and prints the results as a pass/fail
 * table. The listing's layout plus PDF and the raw PDF loop run in alternating order each repeat,
 * and so do the address labels. The preview is then timed twice: from a click that starts the
 * layout, and from an already laid-out document. Both are compared with painting that page alone
 * at the same pixel size. Peak memory comes from getrusage, and the exit status is 0 only when
 * every check in the report passes.
 */
#include "BenchReport.h"
#include "ReportBenchLabels.h"
#include "ReportBenchListing.h"

#include "platform/report/BandLayout.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>

#ifndef SACRIUM_BUILD_TYPE
// A build that does not define the build type still prints a header line, with "?" in its place.
#define SACRIUM_BUILD_TYPE "?"
#endif

namespace {

// Milliseconds from creating the preview to its first page painted for the screen.
double previewFirstPage(const report::RenderedDocument& doc, QSize* imageSize)
{
    // Set by the preview's pageRendered signal. If it stays false after the 30-second deadline,
    // the figure becomes NaN rather than a misleadingly short time.
    bool painted = false;
    const double ms = bench::timeMs([&] {
        report::ReportPreview preview(doc);
        QObject::connect(&preview, &report::ReportPreview::pageRendered, [&] { painted = true; });
        preview.show();
        const QDeadlineTimer deadline(30000);
        while (!painted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The size of the page on screen, for the bare painting it is compared with.
        const QSizeF mm = doc.pageSizeMm();
        *imageSize = QSize(int(mm.width() * preview.zoom() * preview.logicalDpiX() / 25.4),
                           int(mm.height() * preview.zoom() * preview.logicalDpiX() / 25.4));
    });
    return painted ? ms : std::nan("");
}

// Milliseconds from the click (the layout starts) to the first page painted on the screen, the rest of the
// document still being laid out behind it.
double previewFromClick(const bench::ReportBenchListing& listing)
{
    bool painted = false;
    return bench::timeMs([&] {
        // The layout starts inside the timed block, so this figure includes its cost up to the
        // first painted page.
        report::ReportPreview preview(report::BandLayout::start(listing.def(), listing.rows()));
        QObject::connect(&preview, &report::ReportPreview::pageRendered, [&] { painted = true; });
        preview.show();
        const QDeadlineTimer deadline(30000);
        while (!painted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    });
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes. It is a high-water
    // mark that never falls during the run.
    return usage.ru_maxrss / 1024.0;
}

} // namespace

// Our report engine against hand-written QPainter code, on a listing of members. Not a test: it prints a table.
int main(int argc, char* argv[])
{
    // Runs on a machine without a display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen choice above must come before QApplication is constructed, because the
    // platform plugin is chosen at construction.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sacrium report benchmark: listing, PDF and preview."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("members"), QStringLiteral("Members listed (10000)."), QStringLiteral("N"),
                      QStringLiteral("10000")});
    parser.addOption({QStringLiteral("repeats"), QStringLiteral("Repeats per figure (5)."), QStringLiteral("R"),
                      QStringLiteral("5")});
    parser.addOption({QStringLiteral("labels"), QStringLiteral("Address labels printed (10000)."), QStringLiteral("N"),
                      QStringLiteral("10000")});
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("Keep the two PDFs in this folder."), QStringLiteral("DIR")});
    parser.process(app);
    // toInt() returns 0 for a missing or non-numeric value, so max(1, …) keeps at least one member
    // and one repeat.
    const int members = std::max(1, parser.value(QStringLiteral("members")).toInt());
    const int repeats = std::max(1, parser.value(QStringLiteral("repeats")).toInt());

    QTextStream out(stdout);
    // Without --out the PDFs go into this temporary folder, which is removed when it goes out of
    // scope at exit.
    QTemporaryDir temp;
    const QDir folder(parser.isSet(QStringLiteral("out")) ? parser.value(QStringLiteral("out")) : temp.path());
    const QString oursPath = folder.filePath(QStringLiteral("engine.pdf"));
    const QString rawPath = folder.filePath(QStringLiteral("raw.pdf"));
    const bench::ReportBenchListing listing(members);
    out << QStringLiteral("Listing of %1 members, %2 repeats; Qt %3; build %4\n")
               .arg(members)
               .arg(repeats)
               .arg(QString::fromLatin1(qVersion()), QStringLiteral(SACRIUM_BUILD_TYPE))
        << Qt::flush;

    std::vector<double> layoutMs, pdfMs, oursMs, rawMs;
    report::RenderedDocument doc;
    int rawPages = 0;
    double documentPeak = 0;
    const double beforePeak = peakMegabytes(); // the program and the listing's rows
    // Shared by both the listing and the label PDFs. Once false, it stays false because of the `&&
    // written`, and writePdf is placed first so it still runs after an earlier failure.
    bool written = true;
    for (int r = 0; r < repeats; ++r) {
        // Alternate which goes first, so neither always meets a cold cache.
        const auto raw = [&] { rawMs.push_back(bench::timeMs([&] { rawPages = listing.writeRawPdf(rawPath); })); };
        // Odd repeats run the raw loop before the engine and even ones after it; e.g. r = 0 runs
        // engine then raw, r = 1 runs raw then engine.
        if (r % 2 == 1)
            raw();
        // Without this reset, the previous document would still be held while the new one is laid
        // out, putting two in memory and into the peak.
        doc = {}; // one document at a time, as a secretary's preview holds it
        layoutMs.push_back(bench::timeMs([&] { doc = report::BandLayout::layout(listing.def(), listing.rows()); }));
        pdfMs.push_back(bench::timeMs([&] { written = report::writePdf(doc, oursPath) && written; }));
        // Measured only on the first repeat. The peak is a high-water mark, so this difference
        // covers the first document and its PDF, before the labels and previews add to it.
        if (r == 0)
            documentPeak = peakMegabytes() - beforePeak; // one document and its PDF: nothing else has run yet
        // After the loop, `doc` keeps the last repeat's document, which the preview figures below
        // reuse.
        oursMs.push_back(layoutMs.back() + pdfMs.back());
        if (r % 2 == 0)
            raw();
    }

    // The standard address label: layout and PDF against drawing the same texts at the same places.
    const bench::ReportBenchLabels labels(std::max(1, parser.value(QStringLiteral("labels")).toInt()));
    const QString labelsPath = folder.filePath(QStringLiteral("labels.pdf"));
    const QString rawLabelsPath = folder.filePath(QStringLiteral("labels-raw.pdf"));
    std::vector<double> labelMs, labelLayoutMs, rawLabelMs;
    int labelPages = 0, rawLabelPages = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto raw = [&] {
            rawLabelMs.push_back(bench::timeMs([&] { rawLabelPages = labels.writeRawPdf(rawLabelsPath); }));
        };
        if (r % 2 == 1)
            raw();
        // A fresh document on each repeat, freed at the end of the iteration.
        report::RenderedDocument sheets;
        labelLayoutMs.push_back(
            bench::timeMs([&] { sheets = report::LabelLayout::layout(labels.labels(), labels.rows()); }));
        labelMs.push_back(labelLayoutMs.back() +
                          bench::timeMs([&] { written = report::writePdf(sheets, labelsPath) && written; }));
        // Taken from the last repeat only; the raw count likewise comes from its last call.
        labelPages = int(sheets.pages.size());
        if (r % 2 == 0)
            raw();
    }

    std::vector<double> clickMs;
    for (int r = 0; r < repeats; ++r)
        clickMs.push_back(previewFromClick(listing));

    std::vector<double> previewMs, paintMs;
    for (int r = 0; r < repeats; ++r) {
        QSize size;
        // Previews the already laid-out document, so this figure excludes the layout.
        previewMs.push_back(previewFirstPage(doc, &size));
        // The image has the on-screen page's pixel size, so the bare painting covers the same area
        // as the preview.
        QImage image(size, QImage::Format_RGB32);
        paintMs.push_back(bench::timeMs([&] {
            QPainter painter(&image);
            report::paintPage(painter, doc, 0, QRectF(QPointF(0, 0), QSizeF(size)));
        }));
    }

    bench::BenchReport report;
    report.addTimes(QStringLiteral("listing: layout + PDF, against a QPainter loop"), bench::median(oursMs),
                    bench::median(rawMs), 2, 0);
    // Each part is set against the raw loop's whole time, since that loop has no separate layout
    // step.
    report.addTimes(QStringLiteral("  of which layout"), bench::median(layoutMs), bench::median(rawMs), 0, 0);
    report.addTimes(QStringLiteral("  of which PDF"), bench::median(pdfMs), bench::median(rawMs), 0, 0);
    report.addTimes(QStringLiteral("preview: page 1 shown, against painting it alone"), bench::median(previewMs),
                    bench::median(paintMs), 0, 1000);
    report.addTimes(QStringLiteral("preview: page 1 shown from the click (layout included)"), bench::median(clickMs),
                    bench::median(paintMs), 0, 1000);
    report.addTimes(
        QStringLiteral("%1 address labels: layout + PDF, against a QPainter loop").arg(labels.rows().rowCount()),
        bench::median(labelMs), bench::median(rawLabelMs), 2, 0);
    report.addTimes(QStringLiteral("  of which layout"), bench::median(labelLayoutMs), bench::median(rawLabelMs), 0, 0);
    // This check passes only when the engine and the raw loop produce the same number of label
    // sheets.
    report.addValue(QStringLiteral("labels: same page count"),
                    QStringLiteral("%1 and %2").arg(labelPages).arg(rawLabelPages), QStringLiteral("equal"),
                    labelPages == rawLabelPages);
    report.addValue(QStringLiteral("memory: the document laid out and saved"),
                    QStringLiteral("%1 MB").arg(documentPeak, 0, 'f', 0), QStringLiteral("< 300 MB"),
                    documentPeak < 300);
    report.note(QStringLiteral("Memory before the layout (program and rows): %1 MB; peak of the whole run: %2 MB")
                    .arg(beforePeak, 0, 'f', 0)
                    .arg(peakMegabytes(), 0, 'f', 0));
    // This check also fails if any PDF write failed, listing or labels. A raw count of 0 means the
    // raw writer could not start painting.
    report.addValue(QStringLiteral("same page count"), QStringLiteral("%1 and %2").arg(doc.pages.size()).arg(rawPages),
                    QStringLiteral("equal"), written && rawPages == doc.pages.size());
    // Sizes are read back from the files on disk; integer division rounds down to whole kilobytes.
    report.note(QStringLiteral("PDF sizes: engine %1 KB, raw %2 KB")
                    .arg(QFileInfo(oursPath).size() / 1024)
                    .arg(QFileInfo(rawPath).size() / 1024));
    report.note(QStringLiteral("Medians of %1 runs; the preview figure counts from creating the window.").arg(repeats));
    out << '\n';
    report.print(out);
    return report.allPassed() ? 0 : 1;
}
