#include "TempHome.h"
#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/report/ChurchHeader.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/PositionedLayout.h"
#include "platform/report/TextMeasurer.h"

#include <QBuffer>
#include <QtTest>

#include <optional>

using report::DetailColumns;
using report::Element;
using report::PositionedDoc;
using report::RenderedDocument;
using report::RenderedItem;

Q_DECLARE_METATYPE(DetailColumns::Order)
Q_DECLARE_METATYPE(PositionedDoc::Mode)

namespace {

constexpr double Tolerance = 0.1; // mm

struct Found {
    int page = -1;
    RenderedItem item;
};

// The text item whose lines read `text`, on whichever page it landed.
std::optional<Found> findText(const RenderedDocument& doc, const QString& text)
{
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const RenderedItem& item : doc.pages[p].items)
            if (item.kind == RenderedItem::Kind::Text && item.lines.join(u'|') == text)
                return Found{p, item};
    return std::nullopt;
}

QVector<RenderedItem> itemsOfKind(const report::RenderedPage& page, RenderedItem::Kind kind)
{
    QVector<RenderedItem> out;
    for (const RenderedItem& item : page.items)
        if (item.kind == kind)
            out.append(item);
    return out;
}

bool near(const QPointF& a, const QPointF& b)
{
    return qAbs(a.x() - b.x()) < Tolerance && qAbs(a.y() - b.y()) < Tolerance;
}

QString where(const QPointF& p)
{
    return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}

report::MemoryRowSource names(int count)
{
    QVector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("Etiqueta %1").arg(i)});
    return report::MemoryRowSource({QStringLiteral("Nome")}, rows);
}

const QPointF NameOffset(2.0, 2.4); // the name line inside a label

report::LabelReport nameLabels(DetailColumns::Order order, int firstLabel)
{
    report::LabelReport r;
    r.sheet = report::LabelSheet::standard();
    r.sheet.order = order;
    r.firstLabel = firstLabel;
    r.elements.append(Element::data(QRectF(NameOffset, QSizeF(90, 4)), QStringLiteral("Nome")));
    return r;
}

QByteArray png(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The band's elements printed on a page of their own, so tests read what a report would show.
RenderedDocument printed(const report::Band& band)
{
    PositionedDoc doc;
    doc.dataElements = band.elements;
    doc.mode = PositionedDoc::Mode::DataOnly;
    return report::PositionedLayout::layout(doc, report::MemoryRowSource({QStringLiteral("x")}, {{1}}));
}

} // namespace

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
    void churchHeader_data();
    void churchHeader();
    void congregationBlock_data();
    void congregationBlock();
    void churchHeaderNeedsTheTablePassword();
};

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
    const double right = s.left + (s.columns - 1) * s.pitch.width() + s.labelSize.width();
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
    QTest::newRow("down: second page, right column") << down << 1 << 32 << 2 << QPointF(113.9, 37.9);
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

    const RenderedDocument doc = report::LabelLayout::layout(nameLabels(order, firstLabel), names(41));
    // Letter, upright.
    QVERIFY2(qAbs(doc.pageSizeMm().width() - 215.9) < Tolerance, qPrintable(QString::number(doc.pageSizeMm().width())));
    QVERIFY2(qAbs(doc.pageSizeMm().height() - 279.4) < Tolerance,
             qPrintable(QString::number(doc.pageSizeMm().height())));
    const auto found = findText(doc, QStringLiteral("Etiqueta %1").arg(label));
    QVERIFY(found);
    QCOMPARE(found->page + 1, page);
    const QPointF expected = corner + NameOffset;
    QVERIFY2(near(found->item.rect.topLeft(), expected),
             qPrintable(where(found->item.rect.topLeft()) + QStringLiteral(" != ") + where(expected)));
}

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
    QTest::newRow("across from 5: row 1 in cell 5") << across << 5 << 20 << 1 << 1 << 0 << 2;
    QTest::newRow("across from 5: row 16 in the last cell") << across << 5 << 20 << 16 << 1 << 1 << 9;
    QTest::newRow("across from 5: row 17 opens page 2") << across << 5 << 20 << 17 << 2 << 0 << 0;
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
    QCOMPARE(doc.pageSize.id(), QPageSize::Letter);
    const auto found = findText(doc, QStringLiteral("Etiqueta %1").arg(label));
    QVERIFY(found);
    QCOMPARE(found->page + 1, page);
    const QPointF expected(r.sheet.left + column * r.sheet.pitch.width() + NameOffset.x(),
                           r.sheet.top + row * r.sheet.pitch.height() + NameOffset.y());
    QVERIFY2(near(found->item.rect.topLeft(), expected),
             qPrintable(where(found->item.rect.topLeft()) + QStringLiteral(" != ") + where(expected)));
}

void TestLabelsAndForms::pageBreaksFollowTheFirstLabel_data()
{
    QTest::addColumn<int>("firstLabel");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QVector<int>>("perPage");

    QTest::newRow("a full sheet") << 1 << 20 << QVector<int>{20};
    QTest::newRow("one label more") << 1 << 21 << QVector<int>{20, 1};
    QTest::newRow("from label 5") << 5 << 20 << QVector<int>{16, 4};
    QTest::newRow("from label 5, fitting") << 5 << 16 << QVector<int>{16};
    QTest::newRow("from the last cell") << 20 << 3 << QVector<int>{1, 2};
    QTest::newRow("three sheets") << 11 << 45 << QVector<int>{10, 20, 15};
}

void TestLabelsAndForms::pageBreaksFollowTheFirstLabel()
{
    QFETCH(int, firstLabel);
    QFETCH(int, rowCount);
    QFETCH(QVector<int>, perPage);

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
        QCOMPARE(all.first(), QStringLiteral("Etiqueta 1"));
        QCOMPARE(all.last(), QStringLiteral("Etiqueta %1").arg(rowCount));
    }
}

void TestLabelsAndForms::labelTextWrapsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::newRow("one line") << false;
    QTest::newRow("wrapped") << true;
}

void TestLabelsAndForms::labelTextWrapsOnlyWhenAsked()
{
    QFETCH(bool, wordWrap);

    const QString text = QStringLiteral("Rua Professor Doutor Antônio de Almeida Sampaio, 1234");
    const QRectF box(30, 7.4, 25, 4);
    report::LabelReport r = nameLabels(DetailColumns::Order::AcrossThenDown, 1);
    Element e = Element::data(box, QStringLiteral("Nome"));
    e.wordWrap = wordWrap;
    r.elements = {e};
    const RenderedDocument doc =
        report::LabelLayout::layout(r, report::MemoryRowSource({QStringLiteral("Nome")}, {{text}}));
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.pages[0].items.size(), 1);
    const RenderedItem& item = doc.pages[0].items[0];
    // Every word prints, however narrow the box: nothing is cut off.
    QCOMPARE(item.lines.join(u' '), text);
    QVERIFY(near(item.rect.topLeft(), box.topLeft() + QPointF(r.sheet.left, r.sheet.top)));
    const report::TextMeasurer& m = report::TextMeasurer::instance();
    if (!wordWrap) {
        QCOMPARE(item.lines.size(), 1);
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

    QImage form(210, 297, QImage::Format_RGB32);
    form.fill(Qt::white);
    QImage logo(12, 12, QImage::Format_RGB32);
    logo.fill(Qt::red);

    const QRectF logoPlace(10, 10, 30, 30);
    const QRectF captionPlace(60, 20, 90, 8);
    const QRectF namePlace(40, 80, 100, 5);
    const QLineF rule(QPointF(20, 120), QPointF(120, 120));

    PositionedDoc doc;
    doc.formPicture = form;
    doc.formElements = {Element::picture(logoPlace, logo),
                        Element::label(captionPlace, QStringLiteral("Carta de Mudança"))};
    doc.dataElements = {Element::data(namePlace, QStringLiteral("Nome")), Element::line(rule.p1(), rule.p2())};
    doc.leftOffset = left;
    doc.topOffset = top;
    doc.mode = mode;

    const RenderedDocument out = report::PositionedLayout::layout(doc, names(2));
    QCOMPARE(out.pages.size(), 2);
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
        QVERIFY(near(lines[0].rect.topLeft(), rule.p1() + shift));
        QVERIFY(near(lines[0].rect.bottomRight(), rule.p2() + shift));

        const QVector<RenderedItem> images = itemsOfKind(page, RenderedItem::Kind::Image);
        const bool caption = out.pageTexts(p).contains(QStringLiteral("Carta de Mudança"));
        if (mode == PositionedDoc::Mode::DataOnly) {
            QVERIFY(images.isEmpty());
            QVERIFY(!caption);
            QCOMPARE(page.items.size(), 2);
            continue;
        }
        // The picture covers the page, behind everything; the form's own elements stay where the form has them.
        QCOMPARE(images.size(), 2);
        QCOMPARE(page.items.first().kind, RenderedItem::Kind::Image);
        QCOMPARE(page.items.first().image.size(), form.size());
        QVERIFY(near(page.items.first().rect.topLeft(), QPointF(0, 0)));
        QVERIFY(
            near(page.items.first().rect.bottomRight(), QPointF(out.pageSizeMm().width(), out.pageSizeMm().height())));
        QCOMPARE(images[1].image.size(), logo.size());
        QVERIFY(near(images[1].rect.topLeft(), logoPlace.topLeft()));
        QVERIFY(near(images[1].rect.bottomRight(), logoPlace.bottomRight()));
        QVERIFY(caption);
        const auto captionItem = findText(out, QStringLiteral("Carta de Mudança"));
        QVERIFY(near(captionItem->item.rect.topLeft(), captionPlace.topLeft()));
    }
}

void TestLabelsAndForms::churchHeader_data()
{
    QTest::addColumn<bool>("withLogo");
    QTest::newRow("with a logo") << true;
    QTest::newRow("without a logo") << false;
}

void TestLabelsAndForms::churchHeader()
{
    QFETCH(bool, withLogo);

    TempHome home;
    auto db = datastore::openDatabase();
    db->registerPassword(datastore::SystemSettings::tablePassword());
    const QSize logoSize(10, 8);
    db->update(QStringLiteral("TbIgr"), {},
               {{QStringLiteral("Igreja"), QStringLiteral("Igreja Evangélica Monte Sião")},
                {QStringLiteral("Endereco"), QStringLiteral("Rua das Acácias, 120")},
                {QStringLiteral("Bairro"), QStringLiteral("Jardim América")},
                {QStringLiteral("Cidade"), QStringLiteral("Campinas")},
                {QStringLiteral("Uf"), QStringLiteral("SP")},
                {QStringLiteral("Cep"), QStringLiteral("13010-000")},
                {QStringLiteral("Logotipo"), withLogo ? QVariant(png(logoSize)) : QVariant()}});

    const report::ChurchInfo church = report::ChurchHeader::church(*db);
    QCOMPARE(church.logo.isNull(), !withLogo);
    report::Band band;
    band.type = report::Band::Type::PageHeader;
    band.height = 0;
    const double used = report::ChurchHeader::add(band, church);

    const RenderedDocument doc = printed(band);
    const QStringList texts = doc.pageTexts(0);
    for (const QString& expected :
         {QStringLiteral("Igreja Evangélica Monte Sião"), QStringLiteral("Rua das Acácias, 120"),
          QStringLiteral("Jardim América - Campinas - SP"), QStringLiteral("13010-000")})
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(u'|')));
    QCOMPARE(texts.first(), QStringLiteral("Igreja Evangélica Monte Sião"));

    const auto name = findText(doc, QStringLiteral("Igreja Evangélica Monte Sião"));
    const auto address = findText(doc, QStringLiteral("Rua das Acácias, 120"));
    QVERIFY(name->item.font.bold);
    QVERIFY(name->item.font.pointSize > address->item.font.pointSize);

    const QVector<RenderedItem> images = itemsOfKind(doc.pages[0], RenderedItem::Kind::Image);
    QCOMPARE(images.size(), withLogo ? 1 : 0);
    double textLeft = 1e9;
    double bottom = 0;
    for (const RenderedItem& item : doc.pages[0].items) {
        bottom = std::max(bottom, item.rect.bottom());
        if (item.kind == RenderedItem::Kind::Text)
            textLeft = std::min(textLeft, item.rect.left());
    }
    if (withLogo) {
        QCOMPARE(images[0].image.size(), logoSize);
        QVERIFY(images[0].rect.right() <= textLeft); // beside the texts, at the left
        QVERIFY(images[0].rect.height() > 2 * address->item.rect.height());
    }
    // The caller's title goes below everything the header printed.
    QVERIFY(used + 1e-6 >= bottom);
    QVERIFY(band.height + 1e-6 >= used);
}

void TestLabelsAndForms::congregationBlock_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("one congregation") << false
                                      << QStringList{QStringLiteral("Vila Nova"), QStringLiteral("Distrito Norte"),
                                                     QStringLiteral("Paulo de Souza")};
    QTest::newRow("all congregations") << true
                                       << QStringList{QStringLiteral("Todas Igrejas"),
                                                      QStringLiteral("Todos Distritos"), QString()};
}

void TestLabelsAndForms::congregationBlock()
{
    QFETCH(bool, all);
    QFETCH(QStringList, values);

    TempHome home;
    auto db = datastore::openDatabase();
    db->registerPassword(datastore::SystemSettings::tablePassword());
    db->update(QStringLiteral("TbIgr"), {}, {{QStringLiteral("Igreja"), QStringLiteral("Igreja Matriz")}});
    // A first congregation with another field and pastor, so a lookup by the wrong key shows.
    const qint64 otherField =
        db->insert(QStringLiteral("TbCampo"), {{QStringLiteral("Campo"), QStringLiteral("Distrito Sul")}});
    const qint64 field =
        db->insert(QStringLiteral("TbCampo"), {{QStringLiteral("Campo"), QStringLiteral("Distrito Norte")}});
    const qint64 otherPastor =
        db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Ana Lima")}});
    const qint64 pastor =
        db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Paulo de Souza")}});
    db->insert(QStringLiteral("TbIgr2"), {{QStringLiteral("Igreja"), QStringLiteral("Sede")},
                                          {QStringLiteral("CdCampo"), otherField},
                                          {QStringLiteral("CdPastor"), otherPastor}});
    const qint64 reg2 = db->insert(QStringLiteral("TbIgr2"), {{QStringLiteral("Igreja"), QStringLiteral("Vila Nova")},
                                                              {QStringLiteral("CdCampo"), field},
                                                              {QStringLiteral("CdPastor"), pastor}});

    const report::CongregationInfo info =
        all ? report::ChurchHeader::allCongregations() : report::ChurchHeader::congregation(*db, int(reg2));
    QCOMPARE((QStringList{info.igreja, info.distrito, info.pastor}), values);

    const report::ChurchInfo church = report::ChurchHeader::church(*db);
    report::Band alone;
    const double churchHeight = report::ChurchHeader::addChurch(alone, church);
    report::Band band;
    band.height = 0;
    const double used = report::ChurchHeader::add(band, church, info);
    QVERIFY(used > churchHeight);

    const RenderedDocument doc = printed(band);
    const QStringList captions{QStringLiteral("Igreja:"), QStringLiteral("Distrito:"), QStringLiteral("Pastor:")};
    double previousY = -1;
    for (int i = 0; i < captions.size(); ++i) {
        const auto caption = findText(doc, captions[i]);
        QVERIFY2(caption, qPrintable(captions[i]));
        QVERIFY(caption->item.rect.top() >= churchHeight - 1e-6); // under the head church
        QVERIFY(caption->item.rect.top() > previousY);            // one line after the other
        previousY = caption->item.rect.top();
        // The value follows its caption on the same line; an empty value prints nothing there.
        const double captionEnd =
            caption->item.rect.left() + report::TextMeasurer::instance().width(captions[i], caption->item.font);
        QStringList onTheLine;
        for (const RenderedItem& item : doc.pages[0].items)
            if (item.kind == RenderedItem::Kind::Text && qAbs(item.rect.top() - caption->item.rect.top()) < Tolerance &&
                item.rect.left() >= captionEnd)
                onTheLine.append(item.lines.join(u'|'));
        QCOMPARE(onTheLine, values[i].isEmpty() ? QStringList() : QStringList{values[i]});
    }
    for (const RenderedItem& item : doc.pages[0].items)
        QVERIFY(used + 1e-6 >= item.rect.bottom());
}

void TestLabelsAndForms::churchHeaderNeedsTheTablePassword()
{
    TempHome home;
    auto db = datastore::openDatabase();
    QVERIFY_THROWS_EXCEPTION(db::DbError, report::ChurchHeader::church(*db));
    db->registerPassword(datastore::SystemSettings::tablePassword());
    QCOMPARE(report::ChurchHeader::church(*db).igreja, QString()); // the installation's empty profile
}

QTEST_MAIN(TestLabelsAndForms)
#include "tst_labelsandforms.moc"
