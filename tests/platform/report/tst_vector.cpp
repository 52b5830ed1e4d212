/*
 * Qt Test cases that check vector elements (boxes, rounded boxes, ellipses, paths, lines and SVG
 * pictures) through band layout and positioned layout, then through painting and PDF export. Each
 * test builds an Element and hands it to BandLayout or PositionedLayout with a small
 * MemoryRowSource. It then inspects the resulting RenderedDocument's items, a painted QImage, or
 * the inflated streams of a written PDF. The helpers in the anonymous namespace are used in that
 * order. They filter out text items, rebuild the items onto a small sheet, paint it at a chosen
 * DPI, then sample pixels or count dark runs.
 */
#include "platform/report/BandLayout.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PositionedLayout.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace report;

// These declarations let the types serve as QTest data columns and QFETCH targets; addColumn for
// them would not compile without them.
Q_DECLARE_METATYPE(report::Element)
Q_DECLARE_METATYPE(report::RenderedItem::Kind)
Q_DECLARE_METATYPE(report::LineStyle)
Q_DECLARE_METATYPE(report::ImageFit)
Q_DECLARE_METATYPE(report::PositionedDoc::Mode)

namespace {

// Each of the four rectangle components is compared on its own against this value with a strict
// less-than, so a difference of exactly 0.1 mm fails.
constexpr double Tolerance = 0.1; // mm

// 200 x 100 user units: the left half red, the right half blue.
const QByteArray WideSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
                           "<rect x='0' y='0' width='100' height='100' fill='#ff0000'/>"
                           "<rect x='100' y='0' width='100' height='100' fill='#0000ff'/></svg>";
// 100 x 200, a green circle on a tall page.
const QByteArray TallSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='200' viewBox='0 0 100 200'>"
                           "<circle cx='50' cy='100' r='40' fill='#00a000'/></svg>";

// Compares left, top, width and height rather than corners, so a rectangle that is shifted and one
// that is resized are both caught.
bool near(const QRectF& a, const QRectF& b)
{
    return qAbs(a.left() - b.left()) < Tolerance && qAbs(a.top() - b.top()) < Tolerance &&
           qAbs(a.width() - b.width()) < Tolerance && qAbs(a.height() - b.height()) < Tolerance;
}

// Formats a rectangle as "x,y wxh" for the failure messages of near().
QString where(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Drops every Text item and keeps the rest in layout order, so the tests can index shapes
// directly; the data text printed from the Registro column disappears here.
QVector<RenderedItem> vectorItems(const RenderedPage& page)
{
    QVector<RenderedItem> out;
    for (const RenderedItem& item : page.items)
        if (item.kind != RenderedItem::Kind::Text)
            out.append(item);
    return out;
}

// Builds a one-column source named Registro holding 1..count, one value per row; the tests rely on
// the number of rows to get that many bands or pages.
MemoryRowSource rows(int count)
{
    QVector<QVariantList> values;
    for (int i = 1; i <= count; ++i)
        values.append(QVariantList{i});
    return MemoryRowSource({QStringLiteral("Registro")}, values);
}

// Builds a moveTo, two lineTo calls and closeSubpath, which gives four path elements and a 0,0
// 10x8 bounding rectangle; shapesInBands expects both numbers.
QPainterPath triangle()
{
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(10, 0);
    p.lineTo(5, 8);
    p.closeSubpath();
    return p;
}

// A one-page document of its own size holding `items`, for painting.
RenderedDocument sheet(const QSizeF& mm, const QVector<RenderedItem>& items)
{
    // The page size is exactly the given millimetres, so paperRect() and the painted image cover
    // only this small sheet; the items keep their coordinates.
    RenderedDocument doc;
    doc.pageSize = QPageSize(mm, QPageSize::Millimeter);
    doc.pages.append(RenderedPage{items});
    return doc;
}

// The image is sized from paperRect at the given dpi and handed to paintPage unfilled; the painter
// is ended before returning so the returned image holds finished painting.
QImage painted(const RenderedDocument& doc, double dpi)
{
    const QRectF target = paperRect(doc, dpi);
    QImage image(target.size().toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintPage(painter, doc, 0, target);
    painter.end();
    return image;
}

// Converts millimetres to pixels by mm * dpi / 25.4, truncated; for example 11 mm at 96 dpi is
// 41.57, which reads pixel 41.
QColor pixelAt(const QImage& image, const QPointF& mm, double dpi)
{
    return image.pixelColor(int(mm.x() * dpi / 25.4), int(mm.y() * dpi / 25.4));
}

// The PDF's streams, inflated where they are compressed.
QByteArray pdfContent(const QString& path)
{
    // An unreadable file yields an empty array, which makes every later search fail.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    // The raw file comes first, so dictionaries and uncompressed streams are searched too;
    // inflated streams are appended after it.
    QByteArray out = pdf;
    // Each match of the keyword is tried in turn, and "endstream" also contains "stream", so the
    // preceding 'd' is used to skip it.
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
        if (at > 0 && pdf[at - 1] == 'd') // "endstream"
            continue;
        // The stream data starts after the newline following the keyword; a missing newline makes
        // indexOf return -1 and begin 0, and the loop stops on that or on a missing endstream.
        const qsizetype begin = pdf.indexOf('\n', at) + 1;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (begin <= 0 || end < 0)
            break;
        // The dictionary is taken as the text from the last " obj" before the keyword up to the
        // keyword, and only streams whose dictionary names FlateDecode are inflated.
        const qsizetype object = pdf.lastIndexOf(" obj", at);
        if (!pdf.mid(object, at - object).contains("/FlateDecode"))
            continue;
        // qUncompress wants a 4-byte big-endian expected length in front of the zlib data; a
        // 500-byte stream gets a prefix of 10000.
        QByteArray packed(4, '\0');
        qToBigEndian<quint32>(quint32((end - begin) * 20), packed.data()); // a first guess; it grows as needed
        packed += pdf.mid(begin, end - begin);
        // A stream that fails to inflate adds nothing, because qUncompress returns an empty array.
        out += qUncompress(packed);
    }
    return out;
}

// Dark runs along one row of pixels, from x0 to x1 in mm.
int darkRuns(const QImage& image, double yMm, double x0Mm, double x1Mm, double dpi)
{
    // Uses the same truncating mm-to-pixel conversion as pixelAt; x1 is exclusive.
    const int y = int(yMm * dpi / 25.4);
    int runs = 0;
    bool inRun = false;
    for (int x = int(x0Mm * dpi / 25.4); x < int(x1Mm * dpi / 25.4); ++x) {
        // A pixel is dark when its gray level is below 128, and a run is counted only on a
        // light-to-dark step; three dashes separated by gaps give 3.
        const bool dark = qGray(image.pixel(x, y)) < 128;
        runs += dark && !inRun ? 1 : 0;
        inRun = dark;
    }
    return runs;
}

} // namespace

// Every test slot has a _data companion whose rows QTest runs it with.
class TestVector : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shapesInBands_data();
    void shapesInBands();
    void formPicturesInPositionedDocs_data();
    void formPicturesInPositionedDocs();
    void svgFitsItsRect_data();
    void svgFitsItsRect();
    void svgPaintsWhereItIsPlaced_data();
    void svgPaintsWhereItIsPlaced();
    void pdfKeepsVectorsVector_data();
    void pdfKeepsVectorsVector();
    void lineStylesReachThePaper_data();
    void lineStylesReachThePaper();
};

void TestVector::shapesInBands_data()
{
    QTest::addColumn<Element>("element");
    QTest::addColumn<RenderedItem::Kind>("kind");
    // For the line row this rectangle is built from its two end points, so its height is 0.
    QTest::addColumn<QRectF>("rect"); // in the band
    QTest::addColumn<LineStyle>("style");
    QTest::addColumn<double>("radius");
    // This is the expected element count of the item's path: 4 for the triangle and 0 for every
    // other kind.
    QTest::addColumn<int>("pathElements");

    QTest::newRow("rounded box, dashed") << Element::roundedBox({5, 1, 30, 8}, 2.5, 0.3).styled(LineStyle::Dashed)
                                         << RenderedItem::Kind::RoundedRect << QRectF(5, 1, 30, 8) << LineStyle::Dashed
                                         << 2.5 << 0;
    // The ellipse is filled by setting the fields directly, and the test compares them against the
    // element's own values.
    Element filled = Element::ellipse({40, 2, 20, 6}).styled(LineStyle::Dotted);
    filled.filled = true;
    filled.fillColor = Qt::yellow;
    QTest::newRow("ellipse, dotted, filled")
        << filled << RenderedItem::Kind::Ellipse << QRectF(40, 2, 20, 6) << LineStyle::Dotted << 0.0 << 0;
    // The triangle is placed at (70,1), so its expected rectangle takes its 10x8 size from the
    // path's bounds.
    QTest::newRow("path") << Element::shape(triangle(), {70, 1}) << RenderedItem::Kind::Path << QRectF(70, 1, 10, 8)
                          << LineStyle::Solid << 0.0 << 4;
    QTest::newRow("line, dashed") << Element::line({5, 10}, {100, 10}).styled(LineStyle::Dashed)
                                  << RenderedItem::Kind::Line << QRectF(QPointF(5, 10), QPointF(100, 10))
                                  << LineStyle::Dashed << 0.0 << 0;
    QTest::newRow("box, dotted") << Element::box({120, 0, 40, 11}, 0.5).styled(LineStyle::Dotted)
                                 << RenderedItem::Kind::Rect << QRectF(120, 0, 40, 11) << LineStyle::Dotted << 0.0 << 0;
}

// Three detail rows of 12 mm under a 10 mm top margin: the shape moves down a band per row, and keeps its pen.
void TestVector::shapesInBands()
{
    QFETCH(Element, element);
    QFETCH(RenderedItem::Kind, kind);
    QFETCH(QRectF, rect);
    QFETCH(LineStyle, style);
    QFETCH(double, radius);
    QFETCH(int, pathElements);

    ReportDef def;
    def.page.margins = QMarginsF(10, 10, 10, 15);
    Band detail;
    detail.type = Band::Type::Detail;
    detail.height = 12;
    detail.add(Element::data({0, 0, 20, 5}, QStringLiteral("Registro"))).add(element);
    def.bands = {detail};
    // Three rows give three detail bands on a single page.
    const RenderedDocument doc = BandLayout::layout(def, rows(3));

    QCOMPARE(doc.pages.size(), 1);
    const QVector<RenderedItem> shapes = vectorItems(doc.pages[0]);
    // There is one shape per row, because the Registro text items are filtered out.
    QCOMPARE(shapes.size(), 3);
    for (int row = 0; row < 3; ++row) {
        const RenderedItem& item = shapes[row];
        // The shape is moved by the 10 mm left margin and by the top margin plus 12 mm per row;
        // the rounded box in row 2 is expected at 15,35 30x8.
        const QRectF expected = rect.translated(10, 10 + 12 * row);
        QCOMPARE(item.kind, kind);
        QVERIFY2(near(item.rect, expected), qPrintable(where(item.rect) + QStringLiteral(" != ") + where(expected)));
        QCOMPARE(item.penStyle, style);
        // The pen width is compared with the element's own, so whatever the factory set must pass
        // through unchanged.
        QCOMPARE(item.penWidth, element.penWidth);
        QCOMPARE(item.radius, radius);
        QCOMPARE(item.filled, element.filled);
        QCOMPARE(item.fillColor, element.fillColor);
        QCOMPARE(item.path.elementCount(), pathElements);
        if (pathElements > 0) // the path stays relative to the item, so it moved with it
            QCOMPARE(item.path.boundingRect(), QRectF(0, 0, 10, 8));
    }
    const QString dump = doc.dump();
    if (style != LineStyle::Solid)
        QVERIFY2(dump.contains(style == LineStyle::Dashed ? QStringLiteral(" dashed") : QStringLiteral(" dotted")),
                 qPrintable(dump));
    // In the first row the rounded box lands at 5+10, 1+10; the dump prints coordinates and radius
    // with one decimal and the pen with two.
    if (kind == RenderedItem::Kind::RoundedRect)
        QVERIFY2(dump.contains(QStringLiteral("roundrect 15.0,11.0 30.0x8.0 pen 0.30 radius 2.5 dashed")),
                 qPrintable(dump));
}

void TestVector::formPicturesInPositionedDocs_data()
{
    // The row names are the mode labels as they stand.
    QTest::addColumn<PositionedDoc::Mode>("mode");
    QTest::newRow("Dados e Formulário") << PositionedDoc::Mode::DataAndForm;
    QTest::newRow("Somente Dados") << PositionedDoc::Mode::DataOnly;
}

// A letter's form drawn as vectors: frames and a page-wide SVG stay where the paper has them and print only with
// the form; the data's own shapes follow the offsets.
void TestVector::formPicturesInPositionedDocs()
{
    QFETCH(PositionedDoc::Mode, mode);

    PositionedDoc doc;
    doc.page.paper = QPageSize::A4;
    doc.mode = mode;
    doc.leftOffset = 3;
    doc.topOffset = -2;
    doc.formElements.append(Element::svgPicture({0, 0, 210, 297}, TallSvg, ImageFit::Stretch));
    doc.formElements.append(Element::roundedBox({10, 20, 190, 100}, 3));
    doc.dataElements.append(Element::ellipse({50, 50, 10, 10}).styled(LineStyle::Dashed));
    // Two rows give two pages; each must repeat the form and the data shapes.
    const RenderedDocument out = PositionedLayout::layout(doc, rows(2));

    QCOMPARE(out.pages.size(), 2);
    for (const RenderedPage& page : out.pages) {
        const QVector<RenderedItem> items = vectorItems(page);
        const bool withForm = mode == PositionedDoc::Mode::DataAndForm;
        // With the form there are the SVG, the rounded box and then the ellipse, in that order;
        // data-only leaves just the ellipse.
        QCOMPARE(items.size(), withForm ? 3 : 1);
        if (withForm) {
            QCOMPARE(items[0].kind, RenderedItem::Kind::Svg);
            QVERIFY(items[0].svg);
            // Form items keep paper coordinates, so the left offset of 3 and top offset of -2 do
            // not touch them.
            QVERIFY2(near(items[0].rect, QRectF(0, 0, 210, 297)), qPrintable(where(items[0].rect)));
            QCOMPARE(items[1].kind, RenderedItem::Kind::RoundedRect);
            QVERIFY2(near(items[1].rect, QRectF(10, 20, 190, 100)), qPrintable(where(items[1].rect)));
            QCOMPARE(items[1].radius, 3.0);
        }
        QCOMPARE(items.last().kind, RenderedItem::Kind::Ellipse);
        QCOMPARE(items.last().penStyle, LineStyle::Dashed);
        // The ellipse at (50,50) moves by leftOffset 3 and topOffset -2, giving (53,48).
        QVERIFY2(near(items.last().rect, QRectF(53, 48, 10, 10)), qPrintable(where(items.last().rect)));
    }
}

void TestVector::svgFitsItsRect_data()
{
    QTest::addColumn<QByteArray>("fixed");
    QTest::addColumn<QString>("field"); // "bytes": the wide picture in the row; "file": its path; else nothing
    QTest::addColumn<ImageFit>("fit");
    QTest::addColumn<QRectF>("expected"); // empty: nothing printed

    const QRectF box(20, 30, 40, 40);
    // Proportional fit of the 200x100 picture into 40x40 scales it by 0.2 to 40x20, centred
    // vertically at 30 + (40-20)/2 = 40.
    QTest::newRow("fixed, proportional") << WideSvg << "" << ImageFit::Proportional << QRectF(20, 40, 40, 20);
    QTest::newRow("fixed, stretched") << WideSvg << "" << ImageFit::Stretch << box;
    // The 100x200 picture becomes 20x40, centred horizontally at 20 + (40-20)/2 = 30.
    QTest::newRow("tall, proportional") << TallSvg << "" << ImageFit::Proportional << QRectF(30, 30, 20, 40);
    QTest::newRow("bytes in the row") << QByteArray() << "bytes" << ImageFit::Proportional << QRectF(20, 40, 40, 20);
    // The fixed picture is tall, but the expected rectangle is the wide one, so a readable file
    // named in the row takes precedence over the fixed bytes.
    QTest::newRow("file named in the row") << TallSvg << "file" << ImageFit::Proportional << QRectF(20, 40, 40, 20);
    // When the named file does not exist, the tall fixed picture is used instead.
    QTest::newRow("missing file: the fixed one")
        << TallSvg << "missing" << ImageFit::Proportional << QRectF(30, 30, 20, 40);
    QTest::newRow("not an SVG") << QByteArray("<svg oops") << "" << ImageFit::Proportional << QRectF();
    QTest::newRow("nothing at all") << QByteArray() << "missing" << ImageFit::Stretch << QRectF();
}

void TestVector::svgFitsItsRect()
{
    QFETCH(QByteArray, fixed);
    QFETCH(QString, field);
    QFETCH(ImageFit, fit);
    QFETCH(QRectF, expected);

    QTemporaryDir dir;
    // The wide picture is written to a real file, so the "file" rows read it from disk.
    const QString file = dir.filePath(QStringLiteral("fundo.svg"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(WideSvg);
    out.close();
    // Rows with an empty field leave this QVariant null, so only the fixed bytes are available.
    QVariant value;
    if (field == QLatin1String("bytes"))
        value = WideSvg;
    else if (field == QLatin1String("file"))
        value = file;
    else if (field == QLatin1String("missing"))
        value = dir.filePath(QStringLiteral("não existe.svg"));

    PositionedDoc doc;
    doc.mode = PositionedDoc::Mode::DataOnly;
    Element e = Element::svgPicture({20, 30, 40, 40}, fixed, fit);
    e.field = QStringLiteral("Foto");
    doc.dataElements.append(e);
    // A single row carries the value under the Foto column that the element is bound to.
    const RenderedDocument laid = PositionedLayout::layout(doc, MemoryRowSource({QStringLiteral("Foto")}, {{value}}));

    const QVector<RenderedItem> items = vectorItems(laid.pages[0]);
    // An expected rectangle with no area means the element must produce no vector item at all.
    if (expected.isEmpty()) {
        QVERIFY2(items.isEmpty(), qPrintable(laid.dump()));
        return;
    }
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].kind, RenderedItem::Kind::Svg);
    QVERIFY2(near(items[0].rect, expected), qPrintable(laid.dump()));
    QVERIFY2(laid.dump().contains(QStringLiteral("svg ")), qPrintable(laid.dump()));
}

void TestVector::svgPaintsWhereItIsPlaced_data()
{
    // Two resolutions check that the placement does not depend on the device's pixel density.
    QTest::addColumn<double>("dpi");
    QTest::newRow("screen") << 96.0;
    QTest::newRow("printer") << 600.0;
}

// The wide picture stretched over 40 x 20 mm at (10, 10): red left half, blue right half, white around it.
void TestVector::svgPaintsWhereItIsPlaced()
{
    QFETCH(double, dpi);
    PositionedDoc doc;
    doc.page.paper = QPageSize::A4;
    doc.mode = PositionedDoc::Mode::DataOnly;
    doc.dataElements.append(Element::svgPicture({10, 10, 40, 20}, WideSvg, ImageFit::Stretch));
    RenderedDocument laid = PositionedLayout::layout(doc, rows(1));
    // The items are moved onto a 60x40 mm sheet so the painted image stays small even at 600 dpi.
    laid = sheet({60, 40}, laid.pages[0].items);
    const QImage image = painted(laid, dpi);

    const struct {
        QPointF mm;
        QColor colour;
    } samples[] = {{{11, 11}, Qt::red},  {{29, 20}, Qt::red},   {{31, 20}, Qt::blue},
                   {{49, 29}, Qt::blue}, {{9, 20}, Qt::white},  {{51, 20}, Qt::white},
                   {{30, 9}, Qt::white}, {{30, 31}, Qt::white}, {{55, 35}, Qt::white}};
    for (const auto& s : samples)
        QVERIFY2(pixelAt(image, s.mm, dpi) == s.colour,
                 qPrintable(
                     QStringLiteral("%1,%2 mm: %3").arg(s.mm.x()).arg(s.mm.y()).arg(pixelAt(image, s.mm, dpi).name())));
}

void TestVector::pdfKeepsVectorsVector_data()
{
    QTest::addColumn<bool>("raster");
    QTest::newRow("SVG and shapes") << false;
    QTest::newRow("a raster picture, for contrast") << true;
}

// An SVG and the shapes reach the PDF as path operators; only a raster picture makes an image object.
void TestVector::pdfKeepsVectorsVector()
{
    QFETCH(bool, raster);
    PositionedDoc doc;
    doc.mode = PositionedDoc::Mode::DataOnly;
    if (raster) {
        // A 20x20 raster stretched over 50x50 mm must reach the PDF as an image object.
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        doc.dataElements.append(Element::picture({20, 20, 50, 50}, image));
    } else {
        doc.dataElements.append(Element::svgPicture({20, 20, 50, 100}, TallSvg));
        doc.dataElements.append(Element::ellipse({100, 20, 30, 30}).styled(LineStyle::Dashed));
    }
    const RenderedDocument laid = PositionedLayout::layout(doc, rows(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vetor.pdf"));
    QString error;
    // On failure writePdf reports false and fills the error text shown in the message.
    QVERIFY2(writePdf(laid, path, &error), qPrintable(error));

    const QByteArray content = pdfContent(path);
    // Both spellings are accepted because writers differ in whether a space follows the key.
    const bool hasImage = content.contains("/Subtype /Image") || content.contains("/Subtype/Image");
    QCOMPARE(hasImage, raster);
    // Curves: "x1 y1 x2 y2 x3 y3 c" closes a line of the circle and of the ellipse.
    static const QRegularExpression curve(QStringLiteral("(-?[\\d.]+ ){6}c\\b"));
    // Only the vector case must produce curve operators.
    QCOMPARE(curve.match(QString::fromLatin1(content)).hasMatch(), !raster);
}

void TestVector::lineStylesReachThePaper_data()
{
    QTest::addColumn<Element>("element");
    QTest::addColumn<double>("y"); // the row of pixels read, mm
    QTest::addColumn<int>("runs"); // dark runs along 30 mm, give or take one

    // Dashes of 2 mm every 3 mm, dots every 1 mm, whatever the pen's width.
    const Element line = Element::line({10, 10}, {40, 10}, 0.4);
    QTest::newRow("solid line") << line << 10.0 << 1;
    QTest::newRow("dashed line") << Element(line).styled(LineStyle::Dashed) << 10.0 << 10;
    QTest::newRow("dotted line") << Element(line).styled(LineStyle::Dotted) << 10.0 << 30;
    Element thick = Element(line).styled(LineStyle::Dashed);
    thick.penWidth = 1.0;
    // A pen of 1 mm keeps the 10 dashes, so the pattern is expected not to scale with the pen
    // width.
    QTest::newRow("dashed thick line") << thick << 10.0 << 10;
    const Element box = Element::box({10, 5, 30, 10}, 0.4);
    // Row 5.2 mm lies inside the 0.4 mm pen on the box's top edge at 5 mm.
    QTest::newRow("solid box") << box << 5.2 << 1;
    QTest::newRow("dashed box") << Element(box).styled(LineStyle::Dashed) << 5.2 << 10;
    // With a radius of 5 from x 5 to 45, the straight top edge spans 10 to 40, the same 30 mm
    // window.
    QTest::newRow("dotted rounded box") << Element::roundedBox({5, 5, 40, 10}, 5, 0.4).styled(LineStyle::Dotted) << 5.2
                                        << 30;
}

void TestVector::lineStylesReachThePaper()
{
    QFETCH(Element, element);
    QFETCH(double, y);
    QFETCH(int, runs);

    constexpr double Dpi = 600;
    PositionedDoc doc;
    doc.mode = PositionedDoc::Mode::DataOnly;
    doc.dataElements.append(element);
    // The positioned layout's items are moved onto a 50x20 mm sheet before painting.
    const RenderedDocument laid = sheet({50, 20}, PositionedLayout::layout(doc, rows(1)).pages[0].items);
    const QImage image = painted(laid, Dpi);
    // Inside the ends, so that a dash cut at the end of the line counts once.
    const int found = darkRuns(image, y, 10.2, 39.8, Dpi);
    // The count may be off by one, because pixel truncation can split or merge a run at the
    // window's ends.
    QVERIFY2(qAbs(found - runs) <= 1, qPrintable(QStringLiteral("%1 runs").arg(found)));
}

// The moc include is needed because the Q_OBJECT class is declared inside this source file.
QTEST_MAIN(TestVector)
#include "tst_vector.moc"
