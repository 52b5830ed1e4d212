/*
 * Checks how four label calibration settings move labels printed by LabelLayout: left margin, top
 * margin, column gap and height percentage. It also checks that the calibration page draws the
 * same positions with a millimetre ruler, and that the settings are read correctly from the
 * configuration table. labels() prints numbered name labels, each inside a rounded frame, and
 * frames() reads those frames back in printing order. Positions are compared with near() and shown
 * in failure messages by where(). With a null calibration, labels() leaves the report's own
 * default, which the tests expect to print exactly like all-unset settings.
 */
#include "TestInstallation.h"
#include "datastore/LabelSettings.h"
#include "platform/report/LabelLayout.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>

using report::Element;
using report::LabelCalibration;
using report::LabelLayout;
using report::LabelSheet;
using report::RenderedDocument;
using report::RenderedItem;

// Declared as metatypes so they can serve as QTest data columns and be read with QFETCH.
Q_DECLARE_METATYPE(report::LabelCalibration)
Q_DECLARE_METATYPE(report::LabelSheet)

namespace {

constexpr double Tolerance = 0.1; // mm
// Where the name field sits inside a label; each name's text must land at its frame's corner plus
// this offset.
const QPointF NameOffset(2.0, 2.4);

// Fills all four settings at once; a value of 0 means that setting is unset.
LabelCalibration calibration(double left, double top, double columnGap, double heightPercent)
{
    LabelCalibration c;
    c.left = left;
    c.top = top;
    c.columnGap = columnGap;
    c.heightPercent = heightPercent;
    return c;
}

// Name labels with a rounded frame round each, `count` of them on the standard sheet.
RenderedDocument labels(const LabelCalibration* c, int count, const LabelSheet& sheet = LabelSheet::standard())
{
    report::LabelReport r;
    r.sheet = sheet;
    // Without c the report keeps its default calibration, the baseline the other tests compare
    // against.
    if (c)
        r.calibration = *c;
    // The frame covers exactly labelSize from the label's origin, so its top-left corner is the
    // label's corner.
    r.elements.append(Element::roundedBox(QRectF(QPointF(0, 0), sheet.labelSize), 2));
    r.elements.append(Element::data(QRectF(NameOffset, QSizeF(80, 4)), QStringLiteral("Nome")));
    QVector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantList{QStringLiteral("Etiqueta %1").arg(i)});
    return LabelLayout::layout(r, report::MemoryRowSource({QStringLiteral("Nome")}, rows));
}

// The frames of the labels, in printing order, with their page.
QVector<QPair<int, QRectF>> frames(const RenderedDocument& doc)
{
    // Pages are walked in order and items in page order, so index i is label i + 1.
    QVector<QPair<int, QRectF>> out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const RenderedItem& item : doc.pages[p].items)
            if (item.kind == RenderedItem::Kind::RoundedRect)
                out.append({p, item.rect});
    return out;
}

bool near(const QPointF& a, const QPointF& b)
{
    return qAbs(a.x() - b.x()) < Tolerance && qAbs(a.y() - b.y()) < Tolerance;
}

QString where(const QPointF& p)
{
    // Two decimals, for example "113.90,241.10", keep failure messages short.
    return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}

// The member labels' sheet: 25.1 mm high, 93.7 mm wide, 12 mm between the columns.
LabelSheet memberSheet()
{
    LabelSheet s = LabelSheet::standard();
    s.labelSize = QSizeF(93.7, 25.1);
    // The horizontal pitch adds the 12 mm gap to the width. The vertical pitch equals the label
    // height, so rows touch.
    s.pitch = QSizeF(93.7 + 12.0, 25.1);
    return s;
}

} // namespace

class TestLabelCalibration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingsMoveEveryLabel_data();
    void settingsMoveEveryLabel();
    void unsetSettingsChangeNothing_data();
    void unsetSettingsChangeNothing();
    void calibrationPageMatchesTheSheet_data();
    void calibrationPageMatchesTheSheet();
    void settingsReadFromTheDatabase_data();
    void settingsReadFromTheDatabase();
};

// Corners of labels 1, 2 (right of it), 19 and 20 (the last row) on the standard sheet, written out.
void TestLabelCalibration::settingsMoveEveryLabel_data()
{
    QTest::addColumn<LabelCalibration>("settings");
    QTest::addColumn<QVector<QPointF>>("corners");

    // With nothing set, label 1 is at 4, 12.5, columns are 109.9 mm apart and rows 25.4 mm. Label
    // 19, in row 10, is therefore at 12.5 + 9×25.4 = 241.1.
    QTest::newRow("nothing set") << calibration(0, 0, 0, 0)
                                 << QVector<QPointF>{{4, 12.5}, {113.9, 12.5}, {4, 241.1}, {113.9, 241.1}};
    QTest::newRow("left 2.5") << calibration(2.5, 0, 0, 0)
                              << QVector<QPointF>{{6.5, 12.5}, {116.4, 12.5}, {6.5, 241.1}, {116.4, 241.1}};
    QTest::newRow("top 3.25") << calibration(0, 3.25, 0, 0)
                              << QVector<QPointF>{{4, 15.75}, {113.9, 15.75}, {4, 244.35}, {113.9, 244.35}};
    // The column gap moves only the second column: 113.9 + 1.75 = 115.65.
    QTest::newRow("column gap 1.75") << calibration(0, 0, 1.75, 0)
                                     << QVector<QPointF>{{4, 12.5}, {115.65, 12.5}, {4, 241.1}, {115.65, 241.1}};
    // Row 10 starts 9 pitches of 25.4 x 90 % = 205.74 mm under the first.
    QTest::newRow("height 90") << calibration(0, 0, 0, 90)
                               << QVector<QPointF>{{4, 12.5}, {113.9, 12.5}, {4, 218.24}, {113.9, 218.24}};
    // 9×25.4×0.86 = 196.60, so row 10 starts at 209.10.
    QTest::newRow("height 86") << calibration(0, 0, 0, 86)
                               << QVector<QPointF>{{4, 12.5}, {113.9, 12.5}, {4, 209.1}, {113.9, 209.1}};
    QTest::newRow("height under the range, held at 86")
        << calibration(0, 0, 0, 50) << QVector<QPointF>{{4, 12.5}, {113.9, 12.5}, {4, 209.1}, {113.9, 209.1}};
    QTest::newRow("height over the range, held at 100")
        << calibration(0, 0, 0, 120) << QVector<QPointF>{{4, 12.5}, {113.9, 12.5}, {4, 241.1}, {113.9, 241.1}};
    // Left 1 and gap 3 give 113.9 + 1 + 3 = 117.9. Top 2 and 9×25.4×0.95 = 217.17 give 14.5 +
    // 217.17 = 231.67.
    QTest::newRow("all four") << calibration(1, 2, 3, 95)
                              << QVector<QPointF>{{5, 14.5}, {117.9, 14.5}, {5, 231.67}, {117.9, 231.67}};
}

void TestLabelCalibration::settingsMoveEveryLabel()
{
    QFETCH(LabelCalibration, settings);
    QFETCH(QVector<QPointF>, corners);

    // Twenty labels fill the first sheet, so 22 put two on a second page.
    const RenderedDocument doc = labels(&settings, 22);
    QCOMPARE(doc.pages.size(), 2);
    const auto placed = frames(doc);
    QCOMPARE(placed.size(), 22);
    const int labelOf[] = {1, 2, 19, 20};
    for (int i = 0; i < 4; ++i) {
        const QPointF at = placed[labelOf[i] - 1].second.topLeft();
        QVERIFY2(near(at, corners[i]),
                 qPrintable(QStringLiteral("label %1: %2 != %3").arg(labelOf[i]).arg(where(at), where(corners[i]))));
    }
    // The next sheet starts over from the same corners; the label's lines move with their label.
    QCOMPARE(placed[20].first, 1);
    QVERIFY(near(placed[20].second.topLeft(), corners[0]));
    QVERIFY(near(placed[21].second.topLeft(), corners[1]));
    int names = 0;
    for (const auto& page : doc.pages)
        for (const RenderedItem& item : page.items)
            if (item.kind == RenderedItem::Kind::Text) {
                // "Etiqueta 7" yields section 1, "7", which names the frame this text belongs to.
                const int label = item.lines.value(0).section(u' ', 1).toInt();
                QVERIFY(near(item.rect.topLeft(), placed[label - 1].second.topLeft() + NameOffset));
                ++names;
            }
    QCOMPARE(names, 22);
}

void TestLabelCalibration::unsetSettingsChangeNothing_data()
{
    QTest::addColumn<LabelCalibration>("settings");
    QTest::newRow("all zero") << calibration(0, 0, 0, 0);
    QTest::newRow("height 100") << calibration(0, 0, 0, 100);
    QTest::newRow("as constructed") << LabelCalibration{};
}

void TestLabelCalibration::unsetSettingsChangeNothing()
{
    QFETCH(LabelCalibration, settings);
    // 45 labels span three standard sheets, so the identical dumps also cover page breaks.
    const QString plain = labels(nullptr, 45).dump();
    QCOMPARE(labels(&settings, 45).dump(), plain);
    QCOMPARE(labels(&settings, 45, memberSheet()).dump(), labels(nullptr, 45, memberSheet()).dump());
}

void TestLabelCalibration::calibrationPageMatchesTheSheet_data()
{
    QTest::addColumn<LabelSheet>("sheet");
    QTest::addColumn<LabelCalibration>("settings");
    QTest::addColumn<QStringList>("stated");

    QTest::newRow("standard sheet, nothing set")
        << LabelSheet::standard() << calibration(0, 0, 0, 0)
        << QStringList{"A - Margem Esquerda: 0,00 mm", "B - Margem Topo: 0,00 mm", "1 - Altura: 100,00 %",
                       "2 - Espaço entre coluna: 0,00 mm"};
    QTest::newRow("standard sheet, all four") << LabelSheet::standard() << calibration(1.25, 2.5, 3, 95.5)
                                              << QStringList{"A - Margem Esquerda: 1,25 mm", "B - Margem Topo: 2,50 mm",
                                                             "1 - Altura: 95,50 %", "2 - Espaço entre coluna: 3,00 mm"};
    // 70 is below the range, so the page states the held value, 86 %.
    QTest::newRow("member sheet, height held at 86")
        << memberSheet() << calibration(0.5, 0, 2, 70)
        << QStringList{"A - Margem Esquerda: 0,50 mm", "1 - Altura: 86,00 %", "2 - Espaço entre coluna: 2,00 mm"};
}

// The outlines fall exactly where labels print with the same settings, a whole sheet of them.
void TestLabelCalibration::calibrationPageMatchesTheSheet()
{
    QFETCH(LabelSheet, sheet);
    QFETCH(LabelCalibration, settings);
    QFETCH(QStringList, stated);

    const RenderedDocument page = LabelLayout::calibrationPage(sheet, settings);
    QCOMPARE(page.pages.size(), 1);
    QCOMPARE(page.pageSize.id(), sheet.paper);

    QVector<QRectF> outlines;
    QVector<RenderedItem> ticks;
    QStringList texts;
    for (const RenderedItem& item : page.pages[0].items) {
        if (item.kind == RenderedItem::Kind::Rect) {
            QCOMPARE(item.penStyle, report::LineStyle::Dashed);
            outlines.append(item.rect);
        } else if (item.kind == RenderedItem::Kind::Line) {
            ticks.append(item);
        } else if (item.kind == RenderedItem::Kind::Text) {
            texts.append(item.lines.join(u' '));
        }
    }
    // A full sheet printed with the same settings gives the corners each outline must match, found
    // in any order.
    const auto printed = frames(labels(&settings, sheet.perPage(), sheet));
    QCOMPARE(outlines.size(), printed.size());
    // An outline's height is the label's height scaled by heightFactor(), the same factor that
    // shrinks the row pitch.
    const double height = sheet.labelSize.height() * settings.heightFactor();
    for (const auto& label : printed) {
        const auto match = std::find_if(outlines.cbegin(), outlines.cend(), [&](const QRectF& r) {
            return near(r.topLeft(), label.second.topLeft()) && qAbs(r.width() - sheet.labelSize.width()) < Tolerance &&
                   qAbs(r.height() - height) < Tolerance;
        });
        QVERIFY2(match != outlines.cend(), qPrintable(where(label.second.topLeft())));
    }

    // A tick every millimetre from each edge: 2 mm long, 3.5 every 5, 5 every 10, and the tens numbered.
    const QSizeF paper = page.pageSizeMm();
    // A 215.9 mm wide page gives 216 ticks, at 0..215, along the top; 279.4 mm gives 280 down the
    // left. All the top ticks come first in item order.
    const int across = int(paper.width()) + 1;
    const int down = int(paper.height()) + 1;
    QCOMPARE(ticks.size(), across + down);
    for (int i = 0; i < ticks.size(); ++i) {
        const bool top = i < across;
        const int mm = top ? i : i - across;
        const QLineF tick(ticks[i].rect.topLeft(), ticks[i].rect.bottomRight());
        const QPointF from = top ? QPointF(mm, 0) : QPointF(0, mm);
        QVERIFY2(near(tick.p1(), from), qPrintable(where(tick.p1())));
        // Tick 0 is also a multiple of 10 and so 5 mm long, but it carries no number.
        const double length = mm % 10 == 0 ? 5.0 : mm % 5 == 0 ? 3.5 : 2.0;
        QCOMPARE(tick.length(), length);
        // Top ticks run straight down and left ticks straight across.
        QCOMPARE(top ? tick.dx() : tick.dy(), 0.0);
        if (mm > 0 && mm % 10 == 0)
            QVERIFY2(texts.contains(QString::number(mm)), qPrintable(QString::number(mm)));
    }
    // 10 is numbered on both edges. 270 appears only down the left, because the top edge stops at
    // 215.
    QCOMPARE(texts.count(QStringLiteral("10")), 2);
    QCOMPARE(texts.count(QStringLiteral("270")), 1); // the paper is 279.4 mm high, 215.9 mm wide

    const QString all = texts.join(u' ');
    QVERIFY2(all.contains(QStringLiteral("Calibração de etiquetas")), qPrintable(all));
    for (const QString& s : stated)
        QVERIFY2(all.contains(s), qPrintable(all));
}

void TestLabelCalibration::settingsReadFromTheDatabase_data()
{
    QTest::addColumn<QVariantMap>("stored"); // empty: the configuration row is removed
    QTest::addColumn<LabelCalibration>("expected");
    QTest::addColumn<QPointF>("lastCorner"); // label 20 on the standard sheet

    const QVariant null;
    // Null columns read as 0, meaning unset.
    QTest::newRow("never set") << QVariantMap{{"EtiqLeft", null},
                                              {"EtiqTop", null},
                                              {"EtiqEpaco", null},
                                              {"EtiqAltura", null}}
                               << calibration(0, 0, 0, 0) << QPointF(113.9, 241.1);
    QTest::newRow("saved by the settings screen")
        << QVariantMap{{"EtiqLeft", 2.25}, {"EtiqTop", 3.5}, {"EtiqEpaco", 1.75}, {"EtiqAltura", 95.0}}
        << calibration(2.25, 3.5, 1.75, 95) << QPointF(4 + 2.25 + 109.9 + 1.75, 12.5 + 3.5 + 9 * 25.4 * 0.95);
    // Without the row, the reader returns a default-constructed calibration.
    QTest::newRow("no configuration row") << QVariantMap{} << LabelCalibration{} << QPointF(113.9, 241.1);
}

void TestLabelCalibration::settingsReadFromTheDatabase()
{
    QFETCH(QVariantMap, stored);
    QFETCH(LabelCalibration, expected);
    QFETCH(QPointF, lastCorner);

    ui::ScriptedDialogs dialogs;
    TestInstallation installation(dialogs);
    db::Database& db = installation.db();
    // The installation starts with exactly one configuration row, so an update with no filter
    // changes just that row.
    QCOMPARE(db.count(QStringLiteral("TbConFig")), 1);
    if (stored.isEmpty())
        db.remove(QStringLiteral("TbConFig"), {});
    else
        QCOMPARE(db.update(QStringLiteral("TbConFig"), {}, stored), 1);

    const LabelCalibration read = datastore::labelCalibration(db);
    QCOMPARE(read.left, expected.left);
    QCOMPARE(read.top, expected.top);
    QCOMPARE(read.columnGap, expected.columnGap);
    QCOMPARE(read.heightPercent, expected.heightPercent);

    const auto placed = frames(labels(&read, 20));
    QVERIFY2(near(placed.last().second.topLeft(), lastCorner), qPrintable(where(placed.last().second.topLeft())));
    // Reading the settings must not have raised any dialog.
    QVERIFY(dialogs.transcript().isEmpty());
}

QTEST_MAIN(TestLabelCalibration)
#include "tst_labelcalibration.moc"
