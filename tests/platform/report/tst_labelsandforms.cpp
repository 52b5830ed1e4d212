/*
 * Checks how label sheets and positioned forms turn rows into placed text, lines and pictures. The
 * label tests build a LabelReport with nameLabels, which puts one data element at NameOffset
 * inside each label. They feed it rows from names, run LabelLayout::layout and find each row in
 * the rendered pages by its "Etiqueta n" text. Positions are in millimetres: an expected label
 * corner plus NameOffset must match the found item's top-left within Tolerance. The
 * positioned-document test runs PositionedLayout::layout over two rows and checks that only the
 * data elements move by the offsets, while the form picture and form elements stay put.
 */
#include "platform/report/LabelLayout.h"
#include "platform/report/PositionedLayout.h"
#include "platform/report/TextMeasurer.h"

#include "RenderedQueries.h"

#include <QtTest>

#include <optional>

using report::DetailColumns;
using report::Element;
using report::PositionedDoc;
using report::RenderedDocument;
using report::RenderedItem;

// Registers both enums as metatypes so QTest::addColumn and QFETCH can carry them in data rows.
Q_DECLARE_METATYPE(DetailColumns::Order)
Q_DECLARE_METATYPE(PositionedDoc::Mode)

namespace {

// Allowed gap between an expected and a rendered coordinate; near uses it as a strict bound on
// each axis separately.
constexpr double Tolerance = 0.1; // mm

using reporttest::findText;
using reporttest::Found;
using reporttest::itemsOfKind;

// True only when x and y each differ by less than Tolerance, so a 0.1 mm miss on either axis
// fails.
bool near(const QPointF& a, const QPointF& b)
{
    return qAbs(a.x() - b.x()) < Tolerance && qAbs(a.y() - b.y()) < Tolerance;
}

// Formats a point with two decimals, e.g. (4, 12.5) becomes "4.00,12.50", for readable failure
// messages.
QString where(const QPointF& p)
{
    return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}

// Builds count rows with the single field Nome, holding "Etiqueta 1" up to "Etiqueta count", so a
// row's text gives back its 1-based position.
report::MemoryRowSource names(int count)
{
    QVector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("Etiqueta %1").arg(i)});
    return report::MemoryRowSource({QStringLiteral("Nome")}, rows);
}

// Every expected position adds this to a label's corner, e.g. the first label's corner (4.0, 12.5)
// puts its name at (6.0, 14.9).
const QPointF NameOffset(2.0, 2.4); // the name line inside a label

// A label report on the standard sheet with the given fill order and 1-based starting cell; its
// only element prints Nome at NameOffset in a 90 x 4 mm box.
report::LabelReport nameLabels(DetailColumns::Order order, int firstLabel)
{
    report::LabelReport r;
    r.sheet = report::LabelSheet::standard();
    r.sheet.order = order;
    r.firstLabel = firstLabel;
    r.elements.append(Element::data(QRectF(NameOffset, QSizeF(90, 4)), QStringLiteral("Nome")));
    return r;
}

} // namespace

// Qt Test case; each slot with a _data twin runs once for every row added there.
class TestLabelsAndForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardSheetFitsLetter();
    void standardSheetInMillimetres_data();
    void standardSheetInMillimetres();
    void labelsFillTheGrid_data();
    void labelsFillTheGrid();
    void pageBreaksFollowTheFirstLabel_data();
    void pageBreaksFollowTheFirstLabel();
    void labelTextWrapsOnlyWhenAsked_data();
    void labelTextWrapsOnlyWhenAsked();
    void labelFieldsPrintFormatted_data();
    void labelFieldsPrintFormatted();
    void positionedDocumentShiftsOnlyTheData_data();
    void positionedDocumentShiftsOnlyTheData();
};

// Checks the standard sheet's fixed figures, and that its grid, stepped from left/top by the
// pitch, neither overlaps nor leaves Letter paper.
void TestLabelsAndForms::standardSheetFitsLetter()
{
    const report::LabelSheet s = report::LabelSheet::standard();
    QCOMPARE(s.paper, QPageSize::Letter);
    QCOMPARE(s.columns, 2);
    QCOMPARE(s.rows, 10);
    QCOMPARE(s.labelSize, QSizeF(97.9, 25.4));
    // Labels never overlap, and the last column and row stay on the paper.
    QVERIFY(s.pitch.width() >= s.labelSize.width());
    QVERIFY(s.pitch.height() >= s.labelSize.height());
    const QSizeF paper = QPageSize(s.paper).size(QPageSize::Millimeter);
    QVERIFY(s.left >= 0 && s.top >= 0);
    // Right edge of the last column is left plus one pitch per earlier column plus a label width;
    // with the corners listed below, 113.9 + 97.9 = 211.8 mm, within the 215.9 mm width.
    const double right = s.left + (s.columns - 1) * s.pitch.width() + s.labelSize.width();
    // Bottom of the last row works the same way, e.g. 241.1 + 25.4 = 266.5 mm, within the 279.4 mm
    // height.
    const double bottom = s.top + (s.rows - 1) * s.pitch.height() + s.labelSize.height();
    QVERIFY2(right <= paper.width(), qPrintable(QString::number(right)));
    QVERIFY2(bottom <= paper.height(), qPrintable(QString::number(bottom)));
}

// The standard sheet in its printed millimetres, written out rather than worked out from the sheet's pitch.
void TestLabelsAndForms::standardSheetInMillimetres_data()
{
    QTest::addColumn<DetailColumns::Order>("order");
    QTest::addColumn<int>("firstLabel");
    QTest::addColumn<int>("label"); // the row printed, 1-based, of 41
    QTest::addColumn<int>("page");
    QTest::addColumn<QPointF>("corner"); // mm from the paper's top-left corner

    // Across fills the two cells of a grid row before moving down; down fills the ten cells of the
    // left column before the right. The corners step 109.9 mm per column and 25.4 mm per row, e.g.
    // the sixth row sits at 12.5 + 5 × 25.4 = 139.5.
    const auto across = DetailColumns::Order::AcrossThenDown;
    const auto down = DetailColumns::Order::DownThenAcross;
    QTest::newRow("first label") << across << 1 << 1 << 1 << QPointF(4.0, 12.5);
    QTest::newRow("last of the first row") << across << 1 << 2 << 1 << QPointF(113.9, 12.5);
    QTest::newRow("second row") << across << 1 << 3 << 1 << QPointF(4.0, 37.9);
    QTest::newRow("sixth row, right") << across << 1 << 12 << 1 << QPointF(113.9, 139.5);
    QTest::newRow("first of the last row") << across << 1 << 19 << 1 << QPointF(4.0, 241.1);
    QTest::newRow("last of the sheet") << across << 1 << 20 << 1 << QPointF(113.9, 241.1);
    QTest::newRow("second page, first") << across << 1 << 21 << 2 << QPointF(4.0, 12.5);
    QTest::newRow("second page, right") << across << 1 << 22 << 2 << QPointF(113.9, 12.5);
    QTest::newRow("second page, last") << across << 1 << 40 << 2 << QPointF(113.9, 241.1);
    QTest::newRow("third page") << across << 1 << 41 << 3 << QPointF(4.0, 12.5);
    QTest::newRow("down: bottom of the left column") << down << 1 << 10 << 1 << QPointF(4.0, 241.1);
    QTest::newRow("down: top of the right column") << down << 1 << 11 << 1 << QPointF(113.9, 12.5);
    QTest::newRow("down: last of the sheet") << down << 1 << 20 << 1 << QPointF(113.9, 241.1);
    // Label 32 is the twelfth on page 2, cell index 11; going down with ten rows per column, that
    // is column 1, row 1, hence y 37.9.
    QTest::newRow("down: second page, right column") << down << 1 << 32 << 2 << QPointF(113.9, 37.9);
    // Starting at label 5 skips four cells. Across, cell index 4 is column 0 of the third grid row
    // (12.5 + 2 × 25.4 = 63.3), and only 16 rows fit the first sheet.
    QTest::newRow("from label 5: first printed") << across << 5 << 1 << 1 << QPointF(4.0, 63.3);
    QTest::newRow("from label 5: last of the sheet") << across << 5 << 16 << 1 << QPointF(113.9, 241.1);
}

void TestLabelsAndForms::standardSheetInMillimetres()
{
    QFETCH(DetailColumns::Order, order);
    QFETCH(int, firstLabel);
    QFETCH(int, label);
    QFETCH(int, page);
    QFETCH(QPointF, corner);

    // 41 rows are enough to reach a third page with 20 cells per sheet.
    const RenderedDocument doc = report::LabelLayout::layout(nameLabels(order, firstLabel), names(41));
    // Letter, upright.
    QVERIFY2(qAbs(doc.pageSizeMm().width() - 215.9) < Tolerance, qPrintable(QString::number(doc.pageSizeMm().width())));
    QVERIFY2(qAbs(doc.pageSizeMm().height() - 279.4) < Tolerance,
             qPrintable(QString::number(doc.pageSizeMm().height())));
    const auto found = findText(doc, QStringLiteral("Etiqueta %1").arg(label));
    QVERIFY(found);
    // found->page counts from 0, while the data column counts pages from 1.
    QCOMPARE(found->page + 1, page);
    // The rendered text's top-left is the label corner plus the element's offset inside the label.
    const QPointF expected = corner + NameOffset;
    QVERIFY2(near(found->item.rect.topLeft(), expected),
             qPrintable(where(found->item.rect.topLeft()) + QStringLiteral(" != ") + where(expected)));
}

// Same placement as the millimetre test, but the expected cell is a 0-based column and row, turned
// into a position from the sheet's own left, top and pitch.
void TestLabelsAndForms::labelsFillTheGrid_data()
{
    QTest::addColumn<DetailColumns::Order>("order");
    QTest::addColumn<int>("firstLabel");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("label"); // the row looked for, 1-based
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    const auto across = DetailColumns::Order::AcrossThenDown;
    const auto down = DetailColumns::Order::DownThenAcross;
    QTest::newRow("across: second label beside the first") << across << 1 << 21 << 2 << 1 << 1 << 0;
    QTest::newRow("across: label 20 in the last cell") << across << 1 << 21 << 20 << 1 << 1 << 9;
    QTest::newRow("across: label 21 opens page 2") << across << 1 << 21 << 21 << 2 << 0 << 0;
    QTest::newRow("down: second label under the first") << down << 1 << 21 << 2 << 1 << 0 << 1;
    QTest::newRow("down: label 11 tops the second column") << down << 1 << 21 << 11 << 1 << 1 << 0;
    QTest::newRow("down: label 20 in the last cell") << down << 1 << 21 << 20 << 1 << 1 << 9;
    QTest::newRow("down: label 21 opens page 2") << down << 1 << 21 << 21 << 2 << 0 << 0;
    // From label 5 the first four cells stay blank, so data row 1 takes cell index 4; across, that
    // is column 0 of grid row 2, and 16 rows fill the sheet.
    QTest::newRow("across from 5: row 1 in cell 5") << across << 5 << 20 << 1 << 1 << 0 << 2;
    QTest::newRow("across from 5: row 16 in the last cell") << across << 5 << 20 << 16 << 1 << 1 << 9;
    QTest::newRow("across from 5: row 17 opens page 2") << across << 5 << 20 << 17 << 2 << 0 << 0;
    // Going down, cell index 4 is column 0 of grid row 4, and data row 7 reaches cell index 10,
    // the top of the second column.
    QTest::newRow("down from 5: row 1 in cell 5") << down << 5 << 20 << 1 << 1 << 0 << 4;
    QTest::newRow("down from 5: row 7 tops the second column") << down << 5 << 20 << 7 << 1 << 1 << 0;
    QTest::newRow("down from 5: row 17 opens page 2") << down << 5 << 20 << 17 << 2 << 0 << 0;
}

void TestLabelsAndForms::labelsFillTheGrid()
{
    QFETCH(DetailColumns::Order, order);
    QFETCH(int, firstLabel);
    QFETCH(int, rowCount);
    QFETCH(int, label);
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(int, row);

    const report::LabelReport r = nameLabels(order, firstLabel);
    const RenderedDocument doc = report::LabelLayout::layout(r, names(rowCount));
    // Compares the page size id rather than millimetres to check the paper is Letter.
    QCOMPARE(doc.pageSize.id(), QPageSize::Letter);
    const auto found = findText(doc, QStringLiteral("Etiqueta %1").arg(label));
    QVERIFY(found);
    QCOMPARE(found->page + 1, page);
    // Sheet origin plus one pitch for each column and row, plus the element's NameOffset.
    const QPointF expected(r.sheet.left + column * r.sheet.pitch.width() + NameOffset.x(),
                           r.sheet.top + row * r.sheet.pitch.height() + NameOffset.y());
    QVERIFY2(near(found->item.rect.topLeft(), expected),
             qPrintable(where(found->item.rect.topLeft()) + QStringLiteral(" != ") + where(expected)));
}

void TestLabelsAndForms::pageBreaksFollowTheFirstLabel_data()
{
    // Pages break after a sheet's last cell, so only the first page loses the cells before
    // firstLabel; later pages take up to 20 labels.
    QTest::addColumn<int>("firstLabel");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QVector<int>>("perPage");

    QTest::newRow("a full sheet") << 1 << 20 << QVector<int>{20};
    QTest::newRow("one label more") << 1 << 21 << QVector<int>{20, 1};
    QTest::newRow("from label 5") << 5 << 20 << QVector<int>{16, 4};
    QTest::newRow("from label 5, fitting") << 5 << 16 << QVector<int>{16};
    // Starting in cell 20 leaves one cell on page 1, so the other two rows go to page 2.
    QTest::newRow("from the last cell") << 20 << 3 << QVector<int>{1, 2};
    // From cell 11 the counts are 10 on page 1, a full 20 on page 2, and the remaining 45 − 30 =
    // 15 on page 3.
    QTest::newRow("three sheets") << 11 << 45 << QVector<int>{10, 20, 15};
}

void TestLabelsAndForms::pageBreaksFollowTheFirstLabel()
{
    QFETCH(int, firstLabel);
    QFETCH(int, rowCount);
    QFETCH(QVector<int>, perPage);

    // Fill order moves labels within a page but not how many fit it, so both orders must give the
    // same per-page counts.
    for (const auto order : {DetailColumns::Order::AcrossThenDown, DetailColumns::Order::DownThenAcross}) {
        const RenderedDocument doc = report::LabelLayout::layout(nameLabels(order, firstLabel), names(rowCount));
        QCOMPARE(doc.recordCount, rowCount);
        QVector<int> counted;
        for (int p = 0; p < doc.pages.size(); ++p)
            counted.append(int(doc.pageTexts(p).size()));
        QCOMPARE(counted, perPage);
        // Rows keep their order from page to page.
        QStringList all;
        for (int p = 0; p < doc.pages.size(); ++p)
            all += doc.pageTexts(p);
        // Joining all pages' texts, the first and last must be the first and last source rows.
        QCOMPARE(all.first(), QStringLiteral("Etiqueta 1"));
        QCOMPARE(all.last(), QStringLiteral("Etiqueta %1").arg(rowCount));
    }
}

void TestLabelsAndForms::labelTextWrapsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("wordWrap");
    // The same long address printed once without and once with word wrap.
    QTest::newRow("one line") << false;
    QTest::newRow("wrapped") << true;
}

void TestLabelsAndForms::labelTextWrapsOnlyWhenAsked()
{
    QFETCH(bool, wordWrap);

    // The text is far wider than the 25 mm box, so the unwrapped run must overflow and the wrapped
    // run must break.
    const QString text = QStringLiteral("Rua Professor Doutor Antônio de Almeida Sampaio, 1234");
    const QRectF box(30, 7.4, 25, 4);
    report::LabelReport r = nameLabels(DetailColumns::Order::AcrossThenDown, 1);
    Element e = Element::data(box, QStringLiteral("Nome"));
    e.wordWrap = wordWrap;
    // Replaces the name element, so the single row gives exactly one item on the page.
    r.elements = {e};
    const RenderedDocument doc =
        report::LabelLayout::layout(r, report::MemoryRowSource({QStringLiteral("Nome")}, {{text}}));
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.pages[0].items.size(), 1);
    const RenderedItem& item = doc.pages[0].items[0];
    // Every word prints, however narrow the box: nothing is cut off.
    QCOMPARE(item.lines.join(u' '), text);
    // The element box is relative to its label, so on the first label its origin moves by the
    // sheet's left and top.
    QVERIFY(near(item.rect.topLeft(), box.topLeft() + QPointF(r.sheet.left, r.sheet.top)));
    const report::TextMeasurer& m = report::TextMeasurer::instance();
    if (!wordWrap) {
        QCOMPARE(item.lines.size(), 1);
        // Without wrap the text stays on one line and runs past the box rather than being cut.
        QVERIFY(m.width(item.lines[0], item.font) > box.width());
        return;
    }
    QVERIFY(item.lines.size() > 1);
    for (const QString& line : item.lines)
        QVERIFY2(m.width(line, item.font) <= box.width() + 1e-6, qPrintable(line));
}

void TestLabelsAndForms::labelFieldsPrintFormatted_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");

    // Zeros in a mask pad digits and other characters print as they stand, e.g. 13010000 through
    // "00000-000" gives 13010-000; an empty format prints the value unchanged.
    QTest::newRow("postal code") << QVariant(13010000) << "00000-000"
                                 << "13010-000";
    QTest::newRow("register number") << QVariant(7) << "000"
                                     << "007";
    QTest::newRow("date") << QVariant(QDate(2008, 3, 5)) << "dd/MM/yyyy"
                          << "05/03/2008";
    QTest::newRow("plain text") << QVariant(QStringLiteral("Centro")) << ""
                                << "Centro";
}

void TestLabelsAndForms::labelFieldsPrintFormatted()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);

    report::LabelReport r;
    r.sheet = report::LabelSheet::standard();
    // The format is the element's last argument; firstLabel stays at the LabelReport default, and
    // the page must then hold exactly this one text.
    r.elements.append(Element::data(QRectF(0, 17.5, 20, 4), QStringLiteral("V"), {}, report::Align::Left, format));
    const RenderedDocument doc =
        report::LabelLayout::layout(r, report::MemoryRowSource({QStringLiteral("V")}, {{value}}));
    QCOMPARE(doc.pageTexts(0), QStringList{text});
}

void TestLabelsAndForms::positionedDocumentShiftsOnlyTheData_data()
{
    QTest::addColumn<PositionedDoc::Mode>("mode");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    // Each offset pair, negative ones included, runs in both modes; addRow names rows like "data
    // only, 3,-2".
    const QVector<QPair<int, int>> offsets{{0, 0}, {3, -2}, {-5, 7}};
    for (const auto& [left, top] : offsets) {
        QTest::addRow("form and data, %d,%d", left, top) << PositionedDoc::Mode::DataAndForm << left << top;
        QTest::addRow("data only, %d,%d", left, top) << PositionedDoc::Mode::DataOnly << left << top;
    }
}

void TestLabelsAndForms::positionedDocumentShiftsOnlyTheData()
{
    QFETCH(PositionedDoc::Mode, mode);
    QFETCH(int, left);
    QFETCH(int, top);

    // Plain filled images; only their pixel sizes are compared against the rendered items.
    QImage form(210, 297, QImage::Format_RGB32);
    form.fill(Qt::white);
    QImage logo(12, 12, QImage::Format_RGB32);
    logo.fill(Qt::red);

    const QRectF logoPlace(10, 10, 30, 30);
    const QRectF captionPlace(60, 20, 90, 8);
    const QRectF namePlace(40, 80, 100, 5);
    const QLineF rule(QPointF(20, 120), QPointF(120, 120));

    // Form elements are expected to keep their places, data elements to move by leftOffset and
    // topOffset.
    PositionedDoc doc;
    doc.formPicture = form;
    doc.formElements = {Element::picture(logoPlace, logo),
                        Element::label(captionPlace, QStringLiteral("Carta de Mudança"))};
    doc.dataElements = {Element::data(namePlace, QStringLiteral("Nome")), Element::line(rule.p1(), rule.p2())};
    doc.leftOffset = left;
    doc.topOffset = top;
    doc.mode = mode;

    // Two source rows give two pages, one per record.
    const RenderedDocument out = report::PositionedLayout::layout(doc, names(2));
    QCOMPARE(out.pages.size(), 2);
    // The offsets are whole millimetres, applied to both data elements: the name text and the
    // line.
    const QPointF shift(left, top);
    for (int p = 0; p < 2; ++p) {
        const report::RenderedPage& page = out.pages[p];
        const auto name = findText(out, QStringLiteral("Etiqueta %1").arg(p + 1));
        QVERIFY(name);
        QCOMPARE(name->page, p);
        QVERIFY2(near(name->item.rect.topLeft(), namePlace.topLeft() + shift),
                 qPrintable(where(name->item.rect.topLeft())));
        const QVector<RenderedItem> lines = itemsOfKind(page, RenderedItem::Kind::Line);
        QCOMPARE(lines.size(), 1);
        // Both ends of the line move, so its rect runs from the shifted p1 to the shifted p2.
        QVERIFY(near(lines[0].rect.topLeft(), rule.p1() + shift));
        QVERIFY(near(lines[0].rect.bottomRight(), rule.p2() + shift));

        const QVector<RenderedItem> images = itemsOfKind(page, RenderedItem::Kind::Image);
        const bool caption = out.pageTexts(p).contains(QStringLiteral("Carta de Mudança"));
        // Data only: no form picture, logo or caption, leaving just the name and the line on the
        // page.
        if (mode == PositionedDoc::Mode::DataOnly) {
            QVERIFY(images.isEmpty());
            QVERIFY(!caption);
            QCOMPARE(page.items.size(), 2);
            continue;
        }
        // The picture covers the page, behind everything; the form's own elements stay where the form has them.
        QCOMPARE(images.size(), 2);
        // The form picture must be the first item, stretched from (0, 0) to the page's full size
        // in millimetres.
        QCOMPARE(page.items.first().kind, RenderedItem::Kind::Image);
        QCOMPARE(page.items.first().image.size(), form.size());
        QVERIFY(near(page.items.first().rect.topLeft(), QPointF(0, 0)));
        QVERIFY(
            near(page.items.first().rect.bottomRight(), QPointF(out.pageSizeMm().width(), out.pageSizeMm().height())));
        // The second image is taken as the logo: its 12 × 12 pixel image fills its 30 × 30 mm
        // place without moving by the offset.
        QCOMPARE(images[1].image.size(), logo.size());
        QVERIFY(near(images[1].rect.topLeft(), logoPlace.topLeft()));
        QVERIFY(near(images[1].rect.bottomRight(), logoPlace.bottomRight()));
        QVERIFY(caption);
        const auto captionItem = findText(out, QStringLiteral("Carta de Mudança"));
        // The form's caption keeps its place whatever the offsets are.
        QVERIFY(near(captionItem->item.rect.topLeft(), captionPlace.topLeft()));
    }
}

// Generates main, which runs every private slot of the test class.
QTEST_MAIN(TestLabelsAndForms)
#include "tst_labelsandforms.moc"
