/*
 * Checks the EAN-13 encoder and the bar code element built on it. ean13Modules turns a number of
 * up to 12 digits into 13 digits and a 95-character string of dark (1) and light (0) modules, or
 * gives an error. The tests compare that string, slice by slice, with the L, G and R patterns held
 * below, and check the fixed guards with verifyGuards. Other tests print a barcode element with
 * printed(), which lays out a one-row document, and read the page items back with ofKind. They
 * check that bars, bar heights and the digit text follow the modules.
 */
#include "platform/report/Ean13.h"
#include "platform/report/PositionedLayout.h"

#include <QtTest>

using report::Ean13Code;
using report::Ean13Style;
using report::Element;
using report::RenderedDocument;
using report::RenderedItem;

namespace {

constexpr double Tolerance = 0.01; // mm; bars are computed, not measured
// 3 start guard + 6×7 left digits + 5 centre guard + 6×7 right digits + 3 end guard = 95 modules.
constexpr int Modules = 95;

// The published patterns, written out digit by digit: left-hand odd (L) and even (G), right-hand (R).
const char* const L[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                           "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const G[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                           "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const R[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                           "1001110", "1010000", "1000100", "1001000", "1110100"};

// The 7 modules of digit `position` (1..12 after the first digit): left digits after the 3-module start guard,
// right digits after the 5-module centre guard too.
QString digitModules(const QString& modules, int position)
{
    // Position 1 starts at module 3, and position 6 starts at 38 and ends at 45, where the centre
    // guard begins. Position 7 skips those 5 modules and starts at 50, and position 12 starts at
    // 85 and ends at 92, where the end guard begins.
    const int start = 3 + (position - 1) * 7 + (position > 6 ? 5 : 0);
    return modules.mid(start, 7);
}

// Every valid code has these modules whatever its digits: 101 at both ends and 01010 at modules
// 45..49, between the two halves.
void verifyGuards(const QString& modules)
{
    QCOMPARE(modules.size(), Modules);
    QCOMPARE(modules.left(3), QStringLiteral("101"));
    QCOMPARE(modules.mid(45, 5), QStringLiteral("01010"));
    QCOMPARE(modules.right(3), QStringLiteral("101"));
}

// A page holding one bar code element printed for one row whose "Registro" is `value`.
RenderedDocument printed(const Element& e, const QVariant& value)
{
    // The element is the only data element, and the row source has a single column, Registro,
    // holding one row with `value`. The page therefore carries only what this element prints for
    // that value.
    report::PositionedDoc doc;
    doc.dataElements.append(e);
    doc.mode = report::PositionedDoc::Mode::DataOnly;
    return report::PositionedLayout::layout(doc, report::MemoryRowSource({QStringLiteral("Registro")}, {{value}}));
}

// Only the first page is searched. pages.value(0) yields an empty page when there is none, so a
// document without pages gives an empty list.
QVector<RenderedItem> ofKind(const RenderedDocument& doc, RenderedItem::Kind kind)
{
    QVector<RenderedItem> out;
    for (const RenderedItem& item : doc.pages.value(0).items)
        if (item.kind == kind)
            out.append(item);
    return out;
}

} // namespace

class TestBarcode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void digitPatterns_data();
    void digitPatterns();
    void parityByFirstDigit_data();
    void parityByFirstDigit();
    void knownCodes_data();
    void knownCodes();
    void refusedNumbers_data();
    void refusedNumbers();
    void barsFollowTheModules_data();
    void barsFollowTheModules();
    void valueFromFieldComputedOrFixed_data();
    void valueFromFieldComputedOrFixed();
};

// "1" then eleven times the digit: first digit 1 sets L L G L G G on the left, so each digit shows its L and its G,
// and its R five times on the right.
void TestBarcode::digitPatterns_data()
{
    QTest::addColumn<int>("digit");
    for (int d = 0; d <= 9; ++d)
        QTest::newRow(qPrintable(QString::number(d))) << d;
}

void TestBarcode::digitPatterns()
{
    QFETCH(int, digit);
    // For digit 7 the number is 177777777777. Its check digit is 8: 1 + 5×7 + 3×6×7 = 162, and 170
    // − 162 = 8. The check digit is therefore read from code.digits rather than assumed to be
    // `digit`.
    const QString number = QStringLiteral("1") + QString(11, QChar(u'0' + digit));
    const Ean13Code code = report::ean13Modules(number);
    QVERIFY2(code.isValid(), qPrintable(code.error));
    verifyGuards(code.modules);
    const QString parity = QStringLiteral("LLGLGG");
    for (int p = 1; p <= 6; ++p)
        QCOMPARE(digitModules(code.modules, p), QString::fromLatin1(parity[p - 1] == u'L' ? L[digit] : G[digit]));
    for (int p = 7; p <= 11; ++p)
        QCOMPARE(digitModules(code.modules, p), QString::fromLatin1(R[digit]));
    const int check = code.digits.back().unicode() - '0';
    QCOMPARE(digitModules(code.modules, 12), QString::fromLatin1(R[check]));
}

// The first digit has no bars: it shows only in which of the left six use G. Zeros tell L (0001101) from G (0100111).
void TestBarcode::parityByFirstDigit_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("parity");
    const char* const patterns[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                      "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    for (int d = 0; d <= 9; ++d)
        QTest::newRow(qPrintable(QString::number(d))) << d << QString::fromLatin1(patterns[d]);
}

void TestBarcode::parityByFirstDigit()
{
    QFETCH(int, first);
    QFETCH(QString, parity);
    // Eleven zeros make every left digit 0, so L (0001101) and G (0100111) are told apart directly
    // and the six slices spell the parity pattern. The check digit falls on the right half and is
    // not looked at.
    const Ean13Code code = report::ean13Modules(QString::number(first) + QString(11, u'0'));
    QVERIFY2(code.isValid(), qPrintable(code.error));
    verifyGuards(code.modules);
    // The first digit stays the first of the 13 digits even though it has no modules of its own.
    QCOMPARE(code.digits.left(1), QString::number(first));
    for (int p = 1; p <= 6; ++p)
        QCOMPARE(digitModules(code.modules, p), QString::fromLatin1(parity[p - 1] == u'L' ? L[0] : G[0]));
}

void TestBarcode::knownCodes_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("modules"); // empty: not written out

    // Weights are 1 and 3 from the left. Here the 1 sits at an even position, weight 3, so the sum
    // is 3 and the check digit is 7.
    QTest::newRow("member 1") << "000000000001"
                              << "0000000000017" << QString();
    QTest::newRow("member 4021") << "000000004021"
                                 << "0000000040211" << QString();
    // Shorter numbers are zero-padded on the left. 4021 becomes 000000004021, with sum 4 + 2 + 3×1
    // = 9 and check digit 1.
    QTest::newRow("padded on the left") << "4021"
                                        << "0000000040211" << QString();
    QTest::newRow("one digit") << "1"
                               << "0000000000017" << QString();
    // Surrounding spaces are trimmed before the digits are checked.
    QTest::newRow("spaces around") << " 4021 "
                                   << "0000000040211" << QString();
    // A sum of 0 gives check digit 0, not 10.
    QTest::newRow("sum already a multiple of 10") << "000000000000"
                                                  << "0000000000000" << QString();
    // 5 + 27 + 0 + 3 + 2 + 9 + 4 + 3 + 2 + 9 + 4 + 15 = 83, so the check digit is 7.
    QTest::newRow("product 5901234123457") << "590123412345"
                                           << "5901234123457" << QString();
    // Only this row writes out the full module string; the others check the guards alone.
    QTest::newRow("product 4006381333931")
        << "400638133393"
        << "4006381333931"
        << "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101";
}

void TestBarcode::knownCodes()
{
    QFETCH(QString, number);
    QFETCH(QString, digits);
    QFETCH(QString, modules);
    const Ean13Code code = report::ean13Modules(number);
    QVERIFY2(code.isValid(), qPrintable(code.error));
    QCOMPARE(code.digits, digits);
    // ean13CheckDigit on the first 12 digits must agree with the digit that ean13Modules appended.
    QCOMPARE(report::ean13CheckDigit(digits.left(12)), digits.back().unicode() - '0');
    verifyGuards(code.modules);
    if (!modules.isEmpty())
        QCOMPARE(code.modules, modules);
}

void TestBarcode::refusedNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("reason"); // a part of the message

    // Thirteen digits are refused: the input may hold at most 12, and the check digit is always
    // computed, never taken from the input.
    QTest::newRow("13 digits") << "4006381333931"
                               << "no máximo 12 algarismos: \"4006381333931\"";
    QTest::newRow("a letter") << "40a1"
                              << "somente algarismos: \"40a1\"";
    QTest::newRow("a sign") << "-4021"
                            << "somente algarismos: \"-4021\"";
    QTest::newRow("a decimal point") << "40.21"
                                     << "somente algarismos";
    // Only the digits 0 to 9 are accepted; digits of other scripts are refused as non-digits.
    QTest::newRow("digits from another script") << QStringLiteral("٤٠٢١") << "somente algarismos";
    // Empty and blank input both count as no number, because blanks are trimmed away first.
    QTest::newRow("empty") << ""
                           << "Não há número";
    QTest::newRow("blank") << "   "
                           << "Não há número";
}

void TestBarcode::refusedNumbers()
{
    QFETCH(QString, number);
    QFETCH(QString, reason);
    const Ean13Code code = report::ean13Modules(number);
    QVERIFY(!code.isValid());
    QVERIFY(code.modules.isEmpty());
    QVERIFY(code.digits.isEmpty());
    QVERIFY2(code.error.contains(reason), qPrintable(code.error));

    // The element prints nothing at all for such a value.
    const RenderedDocument doc = printed(Element::barcode(QRectF(10, 10, 40, 20), QStringLiteral("Registro")), number);
    QVERIFY2(doc.pages.value(0).items.isEmpty(), qPrintable(doc.dump()));
}

void TestBarcode::barsFollowTheModules_data()
{
    QTest::addColumn<double>("moduleWidth");
    QTest::addColumn<double>("barHeight");
    QTest::addColumn<bool>("longGuards");
    QTest::addColumn<bool>("digits");

    // A barHeight of 0 lets the bars fill the element's height minus one line of digits.
    QTest::newRow("standard size, digits, long guards") << 0.33 << 0.0 << true << true;
    // A set height of 12 mm is used as it stands, so the bars don't fill the 20 mm element.
    QTest::newRow("wide modules, set height, digits") << 0.5 << 12.0 << false << true;
    // Without digits there is no text line, so bars and guards alike take the full 20 mm.
    QTest::newRow("bars only") << 0.25 << 0.0 << true << false;
}

// The bars are read back into modules: every dark module is covered by exactly one bar, every light one by none.
void TestBarcode::barsFollowTheModules()
{
    QFETCH(double, moduleWidth);
    QFETCH(double, barHeight);
    QFETCH(bool, longGuards);
    QFETCH(bool, digits);

    Ean13Style style;
    style.moduleWidth = moduleWidth;
    style.barHeight = barHeight;
    style.longGuards = longGuards;
    style.digits = digits;
    const QRectF rect(12, 30, 45, 20);
    // The row holds the integer 4021, which must encode like the string 4021 used for the expected
    // modules.
    const RenderedDocument doc = printed(Element::barcode(rect, QStringLiteral("Registro"), style), 4021);
    const Ean13Code code = report::ean13Modules(QStringLiteral("4021"));
    // Module 0 starts after a quiet zone of QuietModules light modules at the element's left edge.
    const double left = rect.left() + Ean13Style::QuietModules * moduleWidth;

    const QVector<RenderedItem> bars = ofKind(doc, RenderedItem::Kind::Rect);
    const QVector<RenderedItem> texts = ofKind(doc, RenderedItem::Kind::Text);
    // Bars and digit texts must be the only items on the page.
    QCOMPARE(bars.size() + texts.size(), doc.pages[0].items.size());
    // Without digits there is no line of digits to make room for.
    const double textHeight = texts.isEmpty() ? 0 : texts.first().lineHeight;
    const double expectedBars = barHeight > 0 ? barHeight : rect.height() - textHeight;
    // Guards reach half a digit line below the other bars, but only when they are long and there
    // is a digit line for them to reach into.
    const double expectedGuards = longGuards && digits ? expectedBars + textHeight / 2 : expectedBars;
    QString read(Modules, u'0');
    for (const RenderedItem& bar : bars) {
        QVERIFY(bar.filled);
        QCOMPARE(bar.penWidth, 0.0);
        QCOMPARE(bar.fillColor, QColor(Qt::black));
        QVERIFY2(qAbs(bar.rect.top() - rect.top()) < Tolerance, qPrintable(doc.dump()));
        // Each bar is turned back into whole modules by dividing its start and width by
        // moduleWidth and rounding. The unrounded values must then match within Tolerance, so no
        // bar lies between module boundaries. A bar 0.66 mm wide at 0.33 mm modules covers two
        // dark modules.
        const int first = qRound((bar.rect.left() - left) / moduleWidth);
        const int count = qRound(bar.rect.width() / moduleWidth);
        QVERIFY2(qAbs(bar.rect.left() - (left + first * moduleWidth)) < Tolerance, qPrintable(doc.dump()));
        QVERIFY2(qAbs(bar.rect.width() - count * moduleWidth) < Tolerance, qPrintable(doc.dump()));
        QVERIFY(first >= 0 && first + count <= Modules);
        for (int m = first; m < first + count; ++m) {
            QCOMPARE(read[m], u'0'); // no two bars on one module
            read[m] = u'1';
        }
        // A bar counts as a guard when it starts inside a guard: modules 0..2, 45..49 or 92..94.
        const bool guard = first < 3 || (first >= 45 && first < 50) || first >= 92;
        const double expected = guard ? expectedGuards : expectedBars;
        QVERIFY2(qAbs(bar.rect.height() - expected) < Tolerance,
                 qPrintable(QStringLiteral("module %1: %2").arg(first).arg(bar.rect.height())));
    }
    // The string read back must equal the encoder's, so every dark module has a bar and every
    // light one has none.
    QCOMPARE(read, code.modules);

    if (!digits) {
        QVERIFY(texts.isEmpty());
        return;
    }
    // "0" in the quiet zone left of the start guard, then "000000" and "040211" between the guards, under the bars.
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0].lines, QStringList{QStringLiteral("0")});
    QCOMPARE(texts[1].lines, QStringList{QStringLiteral("000000")});
    QCOMPARE(texts[2].lines, QStringList{QStringLiteral("040211")});
    // The first digit is right-aligned and ends where the quiet zone ends, so it stays clear of
    // the start guard.
    QVERIFY(texts[0].rect.right() <= left + Tolerance);
    QCOMPARE(texts[0].align, report::Align::Right);
    // Each group of six must stay between the two guards around its half.
    QVERIFY(texts[1].rect.left() >= left + 3 * moduleWidth - Tolerance);
    QVERIFY(texts[1].rect.right() <= left + 45 * moduleWidth + Tolerance);
    QVERIFY(texts[2].rect.left() >= left + 50 * moduleWidth - Tolerance);
    QVERIFY(texts[2].rect.right() <= left + 92 * moduleWidth + Tolerance);
    for (const RenderedItem& t : texts) {
        // The digits start exactly where the normal bars end, which is the space the long guards
        // reach into.
        QVERIFY2(qAbs(t.rect.top() - (rect.top() + expectedBars)) < Tolerance, qPrintable(doc.dump()));
        QCOMPARE(t.font.pointSize, 8.0);
    }
}

void TestBarcode::valueFromFieldComputedOrFixed_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QVariant>("registro");
    QTest::addColumn<QString>("digits"); // the three groups joined; empty: nothing printed

    QTest::newRow("field") << "field" << QVariant(4021) << "0|000000|040211";
    QTest::newRow("field, formatted with zeros") << "formatted" << QVariant(4021) << "0|000000|040211";
    QTest::newRow("computed from the row") << "computed" << QVariant(1) << "0|000000|000109"; // 10, check digit 9
    // A fixed text ignores the row. Registro is null here, yet 400638133393 prints with its check
    // digit 1.
    QTest::newRow("fixed number") << "fixed" << QVariant() << "4|006381|333931";
    // A null field gives no number, so neither bars nor digits print.
    QTest::newRow("empty field") << "field" << QVariant() << "";
    // Fourteen digits exceed the 12 allowed, so the value is refused and nothing prints.
    QTest::newRow("field too long") << "field" << QVariant(QStringLiteral("12345678901234")) << "";
}

void TestBarcode::valueFromFieldComputedOrFixed()
{
    QFETCH(QString, source);
    QFETCH(QVariant, registro);
    QFETCH(QString, digits);

    // By default the element reads Registro; the branches below change only where its number comes
    // from.
    Element e = Element::barcode(QRectF(0, 0, 40, 20), QStringLiteral("Registro"));
    if (source == QLatin1String("formatted")) {
        // The format pads 4021 to 004021. Zero-padding to 12 digits then gives the same code as
        // the plain field.
        e.format = QStringLiteral("000000");
    } else if (source == QLatin1String("computed")) {
        // compute takes the place of the field's value. Row value 1 gives 10, encoded as
        // 000000000010 with check digit 9.
        e.compute = [](const report::RowContext& row) { return QString::number(row.value("Registro").toInt() * 10); };
    } else if (source == QLatin1String("fixed")) {
        // With no field, the element encodes its text instead.
        e.field.clear();
        e.text = QStringLiteral("400638133393");
    }
    const RenderedDocument doc = printed(e, registro);
    // The three digit groups are the only texts, joined in print order. Bars must exist exactly
    // when digits are printed.
    QCOMPARE(doc.pageTexts(0).join(u'|'), digits);
    QCOMPARE(ofKind(doc, RenderedItem::Kind::Rect).isEmpty(), digits.isEmpty());
}

QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"
