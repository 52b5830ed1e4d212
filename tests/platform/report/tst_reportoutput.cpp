/*
 * Checks the output side of the report module: PDF writing, direct printing, the page painter and
 * the ReportPreview dialog. The tests build RenderedDocuments by hand, so no layout runs. One is a
 * three-page listing whose items are stored bottom first and whose pages each carry a red marker
 * at a different place; others hold single items. PDF results are read back with the pdfinfo and
 * pdftotext tools. Painted results are measured as ink boxes in millimetres over a magenta image
 * whose paper target sits at a fractional offset. Preview tests drive the dialog through named
 * buttons and keys, with file prompts answered by ScriptedDialogs, which init() installs and
 * cleanup() checks and removes.
 */
#include "platform/report/PagePainter.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewPage.h"
#include "platform/report/TextMeasurer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QtTest>

using report::Align;
using report::RenderedDocument;
using report::RenderedItem;
using report::ReportFont;

// Lets RenderedItem be used as a QTest data column in shapesCoverTheirRectangles_data.
Q_DECLARE_METATYPE(report::RenderedItem)

namespace {

// Measures the text at the rectangle's width and copies the measured lines, line height and ascent
// into the item. The painter then draws exactly the lines and baselines the measurer produced.
RenderedItem textItem(const QRectF& rect, const QString& text, const ReportFont& font = {}, Align align = Align::Left)
{
    const auto measured = report::TextMeasurer::instance().layout(text, font, rect.width(), false);
    RenderedItem item;
    item.kind = RenderedItem::Kind::Text;
    item.rect = rect;
    item.lines = measured.lines;
    item.font = font;
    item.align = align;
    item.lineHeight = measured.lineHeight;
    item.ascent = measured.ascent;
    return item;
}

RenderedItem rectItem(const QRectF& rect, double penWidth, const QColor& pen, bool filled, const QColor& fill = {})
{
    RenderedItem item;
    item.kind = RenderedItem::Kind::Rect;
    item.rect = rect;
    item.penWidth = penWidth;
    item.penColor = pen;
    item.filled = filled;
    item.fillColor = fill;
    return item;
}

RenderedItem lineItem(const QPointF& from, const QPointF& to, double penWidth, const QColor& pen)
{
    // QRectF(from, to) keeps `from` as the top-left and `to` as the bottom-right, so the line's
    // two end points travel in the rect. Only the kind is changed afterwards.
    RenderedItem item = rectItem(QRectF(from, to), penWidth, pen, false);
    item.kind = RenderedItem::Kind::Line;
    return item;
}

// Where page n (1-based) of the listing keeps its black marker: a different place on every page.
QRectF markerRect(int n)
{
    // For n = 1 the marker is (20, 150, 40, 20) mm; for n = 3 it is (100, 210, 40, 20). No two
    // pages share a position.
    return QRectF(20 + 40 * (n - 1), 150 + 30 * (n - 1), 40, 20);
}

// Three pages; each page's items are placed bottom first, so only their positions put the texts in order.
RenderedDocument listing(QPageSize::PageSizeId paper = QPageSize::A4,
                         QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    RenderedDocument doc;
    doc.title = QStringLiteral("Relação de Membros");
    doc.pageSize = QPageSize(paper);
    doc.orientation = orientation;
    ReportFont bold;
    bold.bold = true;
    bold.pointSize = 14;
    for (int n = 1; n <= 3; ++n) {
        report::RenderedPage page;
        // A zero-width pen with a red fill: only the fill should show, which
        // previewShowsTheCurrentPage measures.
        page.items.append(rectItem(markerRect(n), 0, Qt::red, true, Qt::red));
        page.items.append(textItem(QRectF(10, 120, 120, 6), QStringLiteral("Último da página %1").arg(n)));
        page.items.append(textItem(QRectF(10, 60, 90, 6), QStringLiteral("Maria da Conceição %1").arg(n)));
        // This item shares y = 60 with the name beside it and is right-aligned in 100 to 160 mm,
        // so in text output both must end up on one line.
        page.items.append(textItem(QRectF(100, 60, 60, 6), QStringLiteral("Ativo"), {}, Align::Right));
        page.items.append(textItem(QRectF(10, 40, 120, 6), QStringLiteral("João Gonçalves %1").arg(n)));
        page.items.append(textItem(QRectF(10, 15, 150, 8), QStringLiteral("Página %1 de 3").arg(n), bold));
        doc.pages.append(page);
    }
    return doc;
}

// Returns the program's standard output. If the program has not finished within 60 seconds, or
// exits with a non-zero code, it returns a bracketed failure message that includes the program's
// standard error. A comparison against this result then fails while showing why, instead of
// comparing against empty text.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& path, const QString& key)
{
    // Matches "key: value" on any line of pdfinfo's output; the key is inserted into the pattern
    // as written. captured(1) is empty when nothing matches.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

QSizeF pdfPageSize(const QString& path)
{
    // Reads the first "W x H pts" pair from pdfinfo's page size text; without a match the result
    // is an invalid QSizeF, which fails every size check.
    const auto m = QRegularExpression(QStringLiteral("([\\d.]+) x ([\\d.]+) pts")).match(pdfInfo(path, "Page size"));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QString pdfText(const QString& path, int page)
{
    const QString n = QString::number(page);
    // Extracts one page (-f and -l both n) to standard output ("-"). -layout keeps texts that sit
    // at the same height on one output line.
    return run(QStringLiteral("pdftotext"), {"-layout", "-f", n, "-l", n, path, "-"});
}

// Every line of the page's texts found, in order from the top; "Maria" and "Ativo" share one output line.
void verifyPdfPage(const QString& path, int pdfPage, int docPage)
{
    const QString text = pdfText(path, pdfPage);
    const QStringList expected{
        QStringLiteral("Página %1 de 3").arg(docPage), QStringLiteral("João Gonçalves %1").arg(docPage),
        QStringLiteral("Maria da Conceição %1").arg(docPage), QStringLiteral("Último da página %1").arg(docPage)};
    // Each text must be found after the one before it; a missing text gives -1, which is never
    // greater than the previous position.
    qsizetype at = -1;
    for (const QString& line : expected) {
        const qsizetype found = text.indexOf(line);
        QVERIFY2(found > at, qPrintable(QStringLiteral("'%1' missing or out of order in:\n%2").arg(line, text)));
        at = found;
    }
    // The two texts at y = 60 must be separated only by spaces and followed by a line break, which
    // shows they were placed on one line.
    const QRegularExpression sameLine(QStringLiteral("Maria da Conceição %1 +Ativo\\n").arg(docPage));
    QVERIFY2(sameLine.match(text).hasMatch(), qPrintable(text));
}

// The bounding box, in mm from the target's corner, of the pixels of the target that `ink` accepts.
template <typename Ink> QRectF inkBox(const QImage& image, const QRectF& target, double pxPerMm, Ink ink)
{
    // An empty target searches the whole image in pixel coordinates. Otherwise the search runs
    // inside the target shrunk by one pixel on each side. The magenta around the paper has a qGray
    // of 127, so it would pass both dark and notWhite if the search left the target.
    const QRect area = target.isEmpty() ? image.rect() : target.toAlignedRect().adjusted(1, 1, -1, -1) & image.rect();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!ink(row[x]))
                continue;
            left = std::min(left, x);
            // right and bottom are kept one past the last matching pixel, so the width and height
            // count whole pixels.
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right < 0)
        return {};
    // Converted to millimetres from the target's corner. At 4 px/mm with the target at x = 7.5 px,
    // ink starting at pixel 87 gives (87 - 7.5) / 4 = 19.875 mm.
    return QRectF((left - target.left()) / pxPerMm, (top - target.top()) / pxPerMm, (right - left) / pxPerMm,
                  (bottom - top) / pxPerMm);
}

QString mm(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool dark(QRgb c)
{
    // Counts only the dark core of glyphs, so that light antialiased fringes do not widen a text's
    // box.
    return qGray(c) < 128;
}

bool notWhite(QRgb c)
{
    // A looser threshold, so that coloured fills, pale edges and image pixels all count as ink.
    return qGray(c) < 200;
}

// A small paper painted at `pxPerMm` into a target that does not start at the image's corner.
struct Painted {
    QImage image;
    QRectF target;
    double pxPerMm = 1;
    // At 4 px/mm and target (7.5, 11.25), the point (20, 30) mm maps to (87.5, 131.25) px; at()
    // then rounds that to a whole pixel.
    QPointF mmToPx(const QPointF& mm) const { return target.topLeft() + mm * pxPerMm; }
    QRgb at(const QPointF& mm) const { return image.pixel(mmToPx(mm).toPoint()); }
};

Painted paint(const QVector<RenderedItem>& items, double pxPerMm)
{
    RenderedDocument doc;
    // Paints onto a 160 x 100 mm paper. The target starts at a fractional pixel offset, so the
    // painter has to honour both the scale and a non-integer origin.
    doc.pageSize = QPageSize(QSizeF(160, 100), QPageSize::Millimeter);
    doc.pages.append({items});
    Painted out;
    out.pxPerMm = pxPerMm;
    out.target = QRectF(7.5, 11.25, 160 * pxPerMm, 100 * pxPerMm);
    // Leaves a margin of 20 px to the right of and below the target, and fills the whole image
    // magenta. Anything the painter draws outside the paper would then show against that colour.
    out.image = QImage(int(out.target.right()) + 20, int(out.target.bottom()) + 20, QImage::Format_RGB32);
    out.image.fill(Qt::magenta);
    QPainter painter(&out.image);
    report::paintPage(painter, doc, 0, out.target);
    return out;
}

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

void verifyColour(QRgb actual, const QColor& expected)
{
    const QColor a(actual);
    // Allows 12 levels per channel, for antialiasing and colour conversion at sampled points.
    QVERIFY2(near(a.red(), expected.red(), 12) && near(a.green(), expected.green(), 12) &&
                 near(a.blue(), expected.blue(), 12),
             qPrintable(QStringLiteral("%1, expected %2").arg(a.name(), expected.name())));
}

// The preview on a screen wide enough for its whole tool bar.
bool open(report::ReportPreview& preview)
{
    // At 1200 px wide every tool bar button is visible, which click() requires. Returns false when
    // the window is never exposed.
    preview.resize(1200, 760);
    preview.show();
    return QTest::qWaitForWindowExposed(&preview);
}

void click(QWidget& window, const char* button)
{
    auto* b = window.findChild<QAbstractButton*>(button);
    // The button must be both visible and enabled; clicking a hidden or disabled button would test
    // nothing.
    QVERIFY2(b && b->isVisible() && b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
    // Lets the updates queued by the click take effect before the caller inspects the preview.
    QCoreApplication::processEvents();
}

// Prints through the real print path, into a PDF instead of a printer.
class PrintingPreview : public report::ReportPreview {
public:
    using ReportPreview::ReportPreview;
    QString output; // empty: the user cancels the print dialog
    int from = 0;
    int to = 0;
    QPageLayout offered;
    bool fullPageOffered = false;

protected:
    // Stands in for the print dialog. It records the page layout and full-page setting the preview
    // offers, then chooses a PDF file and a page range in place of a user.
    bool choosePrinter(QPrinter& printer) override
    {
        offered = printer.pageLayout();
        fullPageOffered = printer.fullPage();
        // An empty output means the dialog is cancelled: returning false must keep the preview
        // from printing.
        if (output.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        // from > 0 selects the pages from..to, from < 0 selects the page on screen, and 0 leaves
        // the printer's default range of all pages.
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        } else if (from < 0) {
            printer.setPrintRange(QPrinter::CurrentPage);
        }
        return true;
    }
};

} // namespace

class TestReportOutput : public QObject {
    Q_OBJECT

private slots:
    void init() { ui::setDialogs(&m_dialogs); }
    void cleanup()
    {
        // Fails the test if the scripted dialogs report unanswered questions, then clears the
        // script and uninstalls it so the next test starts empty.
        QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(", ")));
        m_dialogs.clear();
        ui::setDialogs(nullptr);
    }

    void pdfHasEveryPageInOrder_data();
    void pdfHasEveryPageInOrder();
    void pdfToAnUnwritablePlaceFails();
    void textLandsAtTheSameMillimetres_data();
    void textLandsAtTheSameMillimetres();
    void shapesCoverTheirRectangles_data();
    void shapesCoverTheirRectangles();
    void imageIsStretchedIntoItsRectangle_data();
    void imageIsStretchedIntoItsRectangle();
    void printDirectPrintsTheChosenRange();

    void previewOpensOnTheFirstPage();
    void previewMovesBetweenPages_data();
    void previewMovesBetweenPages();
    void previewShowsTheCurrentPage();
    void previewZooms();
    void previewSavesPdf_data();
    void previewSavesPdf();
    void previewSaveFailureIsReported();
    void previewPrintsThroughThePrinter_data();
    void previewPrintsThroughThePrinter();
    void previewEscapeCloses();

private:
    ui::ScriptedDialogs m_dialogs;
};

void TestReportOutput::pdfHasEveryPageInOrder_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("points");
    // Sizes in points (1/72 in): A4 is 210 x 297 mm, or 595.28 x 841.89 pt. A landscape page swaps
    // width and height, so Letter becomes 792 x 612.
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait) << QSizeF(595.28, 841.89);
    QTest::newRow("Letter landscape") << int(QPageSize::Letter) << int(QPageLayout::Landscape) << QSizeF(792, 612);
    QTest::newRow("Legal portrait") << int(QPageSize::Legal) << int(QPageLayout::Portrait) << QSizeF(612, 1008);
}

void TestReportOutput::pdfHasEveryPageInOrder()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QSizeF, points);
    QTemporaryDir dir;
    // A non-ASCII file name, so the writer must pass the path through without mangling it.
    const QString path = dir.filePath(QStringLiteral("relação.pdf"));
    const RenderedDocument doc = listing(QPageSize::PageSizeId(paper), QPageLayout::Orientation(orientation));
    QString error;
    QVERIFY(report::writePdf(doc, path, &error));
    QVERIFY(error.isEmpty());

    QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("3"));
    // The document's title must reach the PDF's metadata.
    QCOMPARE(pdfInfo(path, "Title"), QStringLiteral("Relação de Membros"));
    const QSizeF size = pdfPageSize(path);
    QVERIFY2(near(size.width(), points.width(), 0.5) && near(size.height(), points.height(), 0.5),
             qPrintable(pdfInfo(path, "Page size")));
    for (int page = 1; page <= 3; ++page)
        verifyPdfPage(path, page, page);
}

void TestReportOutput::pdfToAnUnwritablePlaceFails()
{
    QTemporaryDir dir;
    // The parent directory does not exist, so writing must fail, report the file's name in the
    // error and leave no file behind.
    const QString path = dir.filePath(QStringLiteral("não existe/lista.pdf"));
    QString error;
    QVERIFY(!report::writePdf(listing(), path, &error));
    QVERIFY2(error.contains(QStringLiteral("lista.pdf")), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestReportOutput::textLandsAtTheSameMillimetres_data()
{
    QTest::addColumn<int>("align");
    QTest::newRow("left") << int(Align::Left);
    QTest::newRow("centre") << int(Align::Center);
    QTest::newRow("right") << int(Align::Right);
}

// Two lines with a made-up ascent and line height: the painter must place baselines from them, size the font
// in millimetres whatever the resolution, and align each line in its rectangle.
void TestReportOutput::textLandsAtTheSameMillimetres()
{
    QFETCH(int, align);
    ReportFont font;
    font.pointSize = 20;
    font.color = QColor(0, 0, 160);
    RenderedItem item;
    item.rect = QRectF(30, 40, 100, 30);
    // Capital letters without descenders, so the bottom of the ink is the second baseline and the
    // top of the ink is the top of the capitals.
    item.lines = QStringList{QStringLiteral("EHNT"), QStringLiteral("EHNT")};
    item.font = font;
    item.align = Align(align);
    item.ascent = 6;
    item.lineHeight = 11;
    // The measurer's advance for one line; the ink is slightly narrower because of glyph side
    // bearings, hence the range checked below.
    const double advance = report::TextMeasurer::instance().width(item.lines.first(), font);

    QRectF boxes[2];
    const double resolutions[2] = {5, 16};
    for (int i = 0; i < 2; ++i) {
        const Painted painted = paint({item}, resolutions[i]);
        boxes[i] = inkBox(painted.image, painted.target, painted.pxPerMm, dark);
        const QRectF& box = boxes[i];
        QVERIFY(!box.isEmpty());
        const double pixel = 1 / painted.pxPerMm;
        // The second baseline is at 40 + ascent 6 + line height 11 = 57 mm, within 0.1 mm plus one
        // pixel: 0.3 mm at 5 px/mm.
        QVERIFY2(near(box.bottom(), 40 + 6 + 11, 0.1 + pixel), qPrintable(QString::number(box.bottom())));
        QVERIFY2(box.width() > advance - 1.5 && box.width() < advance + 0.2,
                 qPrintable(QStringLiteral("%1 for an advance of %2").arg(box.width()).arg(advance)));
        // The first baseline is at 46 mm, and capitals at 20 pt are more than 3 mm tall, so the
        // ink top falls between the rectangle's top and 43 mm.
        QVERIFY2(box.top() > 40 && box.top() < 46 - 3, qPrintable(QString::number(box.top())));
        switch (Align(align)) {
        case Align::Center:
            // The rectangle runs from 30 to 130 mm, so centred text has its middle at 80 mm.
            QVERIFY(near(box.center().x(), 80, 0.6));
            break;
        case Align::Right:
            QVERIFY(box.right() <= 130 + pixel && box.right() > 129);
            break;
        default:
            QVERIFY(box.left() >= 30 - pixel && box.left() < 31);
            break;
        }
        // Samples 0.5 mm in from the left and 0.3 mm above the baseline, a point inside a stroke,
        // to check the font colour is used.
        const QColor ink(painted.image.pixel(painted.mmToPx({box.left() + 0.5, box.bottom() - 0.3}).toPoint()));
        QVERIFY2(ink.blue() > ink.red() + 60, qPrintable(ink.name()));
    }
    // The same item painted at 5 and at 16 px/mm must land on the same millimetres within 0.4 mm.
    // This shows the font is sized in millimetres and not in device pixels.
    QVERIFY2(near(boxes[0].left(), boxes[1].left(), 0.4) && near(boxes[0].right(), boxes[1].right(), 0.4) &&
                 near(boxes[0].top(), boxes[1].top(), 0.4) && near(boxes[0].bottom(), boxes[1].bottom(), 0.4),
             qPrintable(mm(boxes[0]) + QStringLiteral(" against ") + mm(boxes[1])));
}

void TestReportOutput::shapesCoverTheirRectangles_data()
{
    QTest::addColumn<double>("pxPerMm");
    QTest::addColumn<RenderedItem>("item");
    QTest::addColumn<QRectF>("covered");  // mm
    QTest::addColumn<QColor>("centre");   // the colour in the middle of the covered area
    QTest::addColumn<QColor>("nearEdge"); // 0.3 mm inside the covered area's left edge
    // At each resolution the rows are named like "outline only 4 px/mm". The outline rows expect
    // ink exactly over r, so the 1 mm pen must lie inside the rectangle; 0.3 mm inside the left
    // edge is therefore pen colour.
    const QRectF r(20, 30, 50, 20);
    for (const double px : {4.0, 12.0}) {
        const QByteArray at = ' ' + QByteArray::number(px) + " px/mm";
        QTest::newRow("filled, no pen" + at)
            << px << rectItem(r, 0, Qt::red, true, Qt::blue) << r << QColor(Qt::blue) << QColor(Qt::blue);
        QTest::newRow("filled with a 1 mm outline" + at)
            << px << rectItem(r, 1, Qt::red, true, Qt::blue) << r << QColor(Qt::blue) << QColor(Qt::red);
        QTest::newRow("outline only" + at)
            << px << rectItem(r, 1, Qt::black, false) << r << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("horizontal line" + at)
            << px << lineItem({20, 50}, {140, 50}, 1, Qt::darkGreen) << QRectF(20, 49.5, 120, 1)
            << QColor(Qt::darkGreen) << QColor(Qt::darkGreen);
        QTest::newRow("vertical line" + at) << px << lineItem({100, 10}, {100, 90}, 2, Qt::black)
                                            << QRectF(99, 10, 2, 80) << QColor(Qt::black) << QColor(Qt::black);
    }
}

void TestReportOutput::shapesCoverTheirRectangles()
{
    QFETCH(double, pxPerMm);
    QFETCH(RenderedItem, item);
    QFETCH(QRectF, covered);
    QFETCH(QColor, centre);
    QFETCH(QColor, nearEdge);
    const Painted painted = paint({item}, pxPerMm);
    const QRectF box = inkBox(painted.image, painted.target, pxPerMm, notWhite);
    // Outside the target the image keeps its own colour; inside, the paper is white.
    QCOMPARE(QColor(painted.image.pixel(2, 2)), QColor(Qt::magenta));
    QCOMPARE(QColor(painted.at({150, 95})), QColor(Qt::white));
    // With an empty target the box is in image pixels divided by pxPerMm; multiplying back gives
    // pixels, which must meet the target's edges within one pixel.
    const QRectF blank = inkBox(painted.image, {}, pxPerMm, [](QRgb c) { return QColor(c) != QColor(Qt::magenta); });
    QVERIFY(near(blank.left() * pxPerMm, painted.target.left(), 1) &&
            near(blank.right() * pxPerMm, painted.target.right(), 1));
    QVERIFY(near(blank.top() * pxPerMm, painted.target.top(), 1) &&
            near(blank.bottom() * pxPerMm, painted.target.bottom(), 1));

    // The rectangle's pixels lie within a pixel or two of its millimetres.
    const double slack = 1.5 / pxPerMm;
    QVERIFY2(near(box.left(), covered.left(), slack) && near(box.right(), covered.right(), slack) &&
                 near(box.top(), covered.top(), slack) && near(box.bottom(), covered.bottom(), slack),
             qPrintable(mm(box)));
    verifyColour(painted.at(covered.center()), centre);
    verifyColour(painted.at({covered.left() + 0.3, covered.center().y()}), nearEdge);
}

void TestReportOutput::imageIsStretchedIntoItsRectangle_data()
{
    QTest::addColumn<double>("pxPerMm");
    QTest::newRow("4 px/mm") << 4.0;
    QTest::newRow("12 px/mm") << 12.0;
}

void TestReportOutput::imageIsStretchedIntoItsRectangle()
{
    QFETCH(double, pxPerMm);
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixelColor(0, 0, Qt::red);
    quarters.setPixelColor(1, 0, Qt::green);
    quarters.setPixelColor(0, 1, Qt::blue);
    quarters.setPixelColor(1, 1, Qt::black);
    RenderedItem item;
    item.kind = RenderedItem::Kind::Image;
    // The image's quarters become 50 x 20 mm blocks: x 20 to 70 and 70 to 120, y 20 to 40 and 40
    // to 60.
    item.rect = QRectF(20, 20, 100, 40); // a square picture made wide: stretched, not fitted
    item.image = quarters;
    const Painted painted = paint({item}, pxPerMm);

    const QRectF box = inkBox(painted.image, painted.target, pxPerMm, notWhite);
    const double slack = 1.5 / pxPerMm;
    QVERIFY(near(box.left(), 20, slack) && near(box.right(), 120, slack));
    QVERIFY(near(box.top(), 20, slack) && near(box.bottom(), 60, slack));
    // Each sample is taken at the centre of a block, for example (45, 30) mm, so any blending
    // along the block borders does not matter.
    verifyColour(painted.at({45, 30}), Qt::red);
    verifyColour(painted.at({95, 30}), Qt::green);
    verifyColour(painted.at({45, 50}), Qt::blue);
    verifyColour(painted.at({95, 50}), Qt::black);
}

void TestReportOutput::printDirectPrintsTheChosenRange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The margins and the 2 to 3 range are set beforehand; printDirect must clear the margins to
    // zero and keep the range.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    QVERIFY(report::printDirect(listing(QPageSize::Letter, QPageLayout::Landscape), printer));

    QCOMPARE(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(0, 0, 0, 0));
    QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("2"));
    const QSizeF size = pdfPageSize(path);
    QVERIFY2(near(size.width(), 792, 0.5) && near(size.height(), 612, 0.5), qPrintable(pdfInfo(path, "Page size")));
    // The printed file starts at document page 2, so PDF page 1 must show page 2's texts and PDF
    // page 2 page 3's.
    verifyPdfPage(path, 1, 2);
    verifyPdfPage(path, 2, 3);
}

void TestReportOutput::previewOpensOnTheFirstPage()
{
    report::ReportPreview preview(listing());
    QVERIFY(open(preview));
    QCOMPARE(preview.windowTitle(), QStringLiteral("Relação de Membros"));
    // The preview must be modal and start on page 0, with first and prior disabled because there
    // is nothing before the first page.
    QVERIFY(preview.isModal());
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.findChild<QLabel*>("pageLabel")->text(), QStringLiteral("Página 1 de 3"));
    QVERIFY(!preview.findChild<QAbstractButton*>("firstButton")->isEnabled());
    QVERIFY(!preview.findChild<QAbstractButton*>("priorButton")->isEnabled());
    QVERIFY(preview.findChild<QAbstractButton*>("nextButton")->isEnabled());
    QVERIFY(preview.findChild<QAbstractButton*>("lastButton")->isEnabled());
    const QStringList captions{"Ampliar", "Reduzir", "Página inteira", "Largura da página", "Primeira", "Anterior",
                               "Próxima", "Última",  "Imprimir",       "Salvar PDF",        "Fechar"};
    QStringList shown;
    // Buttons are read in this order by object name, so the captions are checked against the names
    // and not merely as a set.
    for (const char* name : {"zoomInButton", "zoomOutButton", "fitPageButton", "fitWidthButton", "firstButton",
                             "priorButton", "nextButton", "lastButton", "printButton", "savePdfButton", "closeButton"})
        shown.append(preview.findChild<QAbstractButton*>(name)->text());
    QCOMPARE(shown, captions);
}

void TestReportOutput::previewMovesBetweenPages_data()
{
    QTest::addColumn<QStringList>("steps"); // buttons by object name, or the keys "PgDn" and "PgUp"
    QTest::addColumn<QString>("label");
    QTest::newRow("next") << QStringList{"nextButton"} << QStringLiteral("Página 2 de 3");
    QTest::newRow("last") << QStringList{"lastButton"} << QStringLiteral("Página 3 de 3");
    QTest::newRow("last, prior") << QStringList{"lastButton", "priorButton"} << QStringLiteral("Página 2 de 3");
    QTest::newRow("last, first") << QStringList{"lastButton", "firstButton"} << QStringLiteral("Página 1 de 3");
    QTest::newRow("PgDn twice") << QStringList{"PgDn", "PgDn"} << QStringLiteral("Página 3 de 3");
    QTest::newRow("PgDn past the end") << QStringList{"PgDn", "PgDn", "PgDn"} << QStringLiteral("Página 3 de 3");
    QTest::newRow("PgDn, PgUp, PgUp") << QStringList{"PgDn", "PgUp", "PgUp"} << QStringLiteral("Página 1 de 3");
}

void TestReportOutput::previewMovesBetweenPages()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, label);
    report::ReportPreview preview(listing());
    QVERIFY(open(preview));
    // Focuses the page view so that the key clicks below go to it through
    // QApplication::focusWidget().
    preview.findChild<QScrollArea*>("pageView")->setFocus();
    for (const QString& step : steps) {
        if (step == "PgDn" || step == "PgUp")
            QTest::keyClick(QApplication::focusWidget(), step == "PgDn" ? Qt::Key_PageDown : Qt::Key_PageUp);
        else
            click(preview, qPrintable(step));
    }
    QCOMPARE(preview.findChild<QLabel*>("pageLabel")->text(), label);
    // The second word of the label is the 1-based page number: "Página 2 de 3" gives 2, and
    // currentPage() must be 1.
    const int page = label.section(' ', 1, 1).toInt();
    QCOMPARE(preview.currentPage(), page - 1);
    QCOMPARE(preview.findChild<QAbstractButton*>("nextButton")->isEnabled(), page < 3);
    QCOMPARE(preview.findChild<QAbstractButton*>("priorButton")->isEnabled(), page > 1);
}

// The sheet on screen is the current page: its marker sits where that page has it.
void TestReportOutput::previewShowsTheCurrentPage()
{
    report::ReportPreview preview(listing());
    QVERIFY(open(preview));
    QSignalSpy rendered(&preview, &report::ReportPreview::pageRendered);
    auto* sheet = preview.findChild<report::ReportPreviewPage*>();
    QVERIFY(sheet);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            click(preview, "nextButton");
        const QImage shot = sheet->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The sheet's pure-white pixels give the paper in widget pixels. Dividing its width by
        // A4's 210 mm gives the scale, and the 297 mm height check shows the box really is the
        // page.
        const QRectF paper = inkBox(shot, {}, 1, [](QRgb c) { return c == qRgb(255, 255, 255); });
        const double pxPerMm = paper.width() / 210;
        QVERIFY(near(paper.height() / pxPerMm, 297, 2));
        const auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
        // The red marker is searched for inside the paper and measured from the paper's corner,
        // then compared with where that page places it.
        const QRectF marker = inkBox(shot, paper, pxPerMm, red);
        const QRectF expected = markerRect(page);
        const double slack = 1.5 / pxPerMm;
        QVERIFY2(near(marker.left(), expected.left(), slack) && near(marker.top(), expected.top(), slack) &&
                     near(marker.width(), expected.width(), slack) && near(marker.height(), expected.height(), slack),
                 qPrintable(QStringLiteral("page %1: %2").arg(page).arg(mm(marker))));
    }
    // The spy only sees renders after the window opened; the last one must be for index 2, the
    // third page, reached by the final click.
    QCOMPARE(rendered.last().first().toInt(), 2);
}

void TestReportOutput::previewZooms()
{
    report::ReportPreview preview(listing());
    QVERIFY(open(preview));
    auto* view = preview.findChild<QScrollArea*>("pageView");
    auto* sheet = preview.findChild<report::ReportPreviewPage*>();

    // Opens with the whole page in view.
    const double whole = preview.zoom();
    // At first the page fits the viewport, touching it within 2 px in one direction, so the dialog
    // opens with the whole page in view.
    QVERIFY(sheet->width() <= view->viewport()->width() && sheet->height() <= view->viewport()->height());
    QVERIFY(sheet->height() >= view->viewport()->height() - 2 || sheet->width() >= view->viewport()->width() - 2);

    click(preview, "zoomInButton");
    QVERIFY(preview.zoom() > whole);
    QVERIFY(sheet->height() > view->viewport()->height());
    click(preview, "zoomOutButton");
    click(preview, "zoomOutButton");
    QVERIFY(preview.zoom() < whole);
    // Zooming out has a lower limit: the button disables itself before the zoom reaches zero.
    while (preview.findChild<QAbstractButton*>("zoomOutButton")->isEnabled())
        click(preview, "zoomOutButton");
    QVERIFY(preview.zoom() > 0);
    QVERIFY(!preview.findChild<QAbstractButton*>("zoomOutButton")->isEnabled());

    click(preview, "fitWidthButton");
    QVERIFY(near(sheet->width(), view->viewport()->width(), 2));
    // Fitting the width must zoom in beyond the whole-page zoom. In this wide window the portrait
    // page is limited by its height, so it has room to grow.
    QVERIFY(preview.zoom() > whole);
    click(preview, "fitPageButton");
    // Fit page must return to exactly the zoom the dialog opened with.
    QCOMPARE(preview.zoom(), whole);

    // A fitted page follows the window.
    preview.resize(preview.width(), preview.height() / 2);
    QCoreApplication::processEvents();
    // Halving the window's height must shrink a fitted page again, so that it stays wholly in
    // view.
    QVERIFY(preview.zoom() < whole);
    QVERIFY(sheet->width() <= view->viewport()->width() && sheet->height() <= view->viewport()->height());
}

void TestReportOutput::previewSavesPdf_data()
{
    QTest::addColumn<QString>("typed"); // empty: the dialog is cancelled
    QTest::addColumn<QString>("written");
    QTest::newRow("named") << QStringLiteral("membros.pdf") << QStringLiteral("membros.pdf");
    // A name typed without a suffix must be saved with ".pdf" added.
    QTest::newRow("without the suffix") << QStringLiteral("membros") << QStringLiteral("membros.pdf");
    QTest::newRow("cancelled") << QString() << QString();
}

void TestReportOutput::previewSavesPdf()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // An empty queued name stands for a cancelled save dialog.
    m_dialogs.queueFileName(typed.isEmpty() ? QString() : dir.filePath(typed));
    report::ReportPreview preview(listing());
    QVERIFY(open(preview));
    click(preview, "savePdfButton");

    const QList<ui::ScriptedDialogs::Entry> calls{{QStringLiteral("saveFileName"), QStringLiteral("Salvar PDF")}};
    // Exactly one save prompt with the caption "Salvar PDF". On cancel the directory must stay
    // empty, and no other dialog may follow.
    QCOMPARE(m_dialogs.transcript(), calls);
    if (written.isEmpty()) {
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        return;
    }
    const QString path = dir.filePath(written);
    QCOMPARE(pdfInfo(path, "Pages"), QStringLiteral("3"));
    QCOMPARE(pdfInfo(path, "Title"), QStringLiteral("Relação de Membros"));
    verifyPdfPage(path, 3, 3);
    // Saving must leave the preview open.
    QVERIFY(preview.isVisible());
}

void TestReportOutput::previewSaveFailureIsReported()
{
    QTemporaryDir dir;
    // The folder in the path does not exist, so the save must fail.
    m_dialogs.queueFileName(dir.filePath(QStringLiteral("sem pasta/membros.pdf")));
    report::ReportPreview preview(listing());
    QVERIFY(open(preview));
    click(preview, "savePdfButton");
    const auto transcript = m_dialogs.transcript();
    QCOMPARE(transcript.size(), 2);
    // The save prompt is followed by an error message that names the file the preview could not
    // write.
    QCOMPARE(transcript[1].kind, QStringLiteral("error"));
    QVERIFY2(transcript[1].text.contains(QStringLiteral("membros.pdf")), qPrintable(transcript[1].text));
}

void TestReportOutput::previewPrintsThroughThePrinter_data()
{
    QTest::addColumn<int>("from"); // 0: every page; -1: the page on screen
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("printed"); // empty: the print dialog is cancelled
    QTest::newRow("every page") << 0 << 0 << QList<int>{1, 2, 3};
    QTest::newRow("pages 2 to 3") << 2 << 3 << QList<int>{2, 3};
    QTest::newRow("page 1 only") << 1 << 1 << QList<int>{1};
    // The test moves to page 2 before printing, so "current page" must print document page 2
    // alone.
    QTest::newRow("the page on screen") << -1 << 0 << QList<int>{2};
    QTest::newRow("cancelled") << 0 << 0 << QList<int>{};
}

void TestReportOutput::previewPrintsThroughThePrinter()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, printed);
    QTemporaryDir dir;
    const RenderedDocument doc = listing(QPageSize::Legal, QPageLayout::Landscape);
    PrintingPreview preview(doc);
    const QString output = dir.filePath(QStringLiteral("impressora.pdf"));
    preview.output = printed.isEmpty() ? QString() : output;
    preview.from = from;
    preview.to = to;
    QVERIFY(open(preview));
    // Moves to page 2 first, which is the page printed when the range is the page on screen.
    click(preview, "nextButton");
    click(preview, "printButton");

    // The printer is offered the document's own paper, Legal landscape, at full page with zero
    // margins, whether or not the user goes on to print.
    QVERIFY(preview.fullPageOffered);
    QCOMPARE(preview.offered.pageSize().id(), QPageSize::Legal);
    QCOMPARE(preview.offered.orientation(), QPageLayout::Landscape);
    QCOMPARE(preview.offered.margins(QPageLayout::Millimeter), QMarginsF(0, 0, 0, 0));
    if (printed.isEmpty()) {
        QVERIFY(!QFile::exists(output));
        return;
    }
    QCOMPARE(pdfInfo(preview.output, "Pages"), QString::number(printed.size()));
    const QSizeF size = pdfPageSize(preview.output);
    // Legal landscape is 14 x 8.5 in, or 1008 x 612 pt.
    QVERIFY2(near(size.width(), 1008, 0.5) && near(size.height(), 612, 0.5),
             qPrintable(pdfInfo(preview.output, "Page size")));
    for (int i = 0; i < printed.size(); ++i)
        verifyPdfPage(preview.output, i + 1, printed[i]);
    // Printing must not raise any of the scripted dialogs.
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestReportOutput::previewEscapeCloses()
{
    report::ReportPreview preview(listing());
    QVERIFY(open(preview));
    preview.findChild<QScrollArea*>("pageView")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!preview.isVisible());
    // Escape closes the dialog as Rejected.
    QCOMPARE(preview.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
