/*
 * Checks the church header that ChurchHeader builds for reports. church() reads the head church's
 * profile from TbIgr, and congregation() or allCongregations() supply the congregation lines.
 * add() or addChurch() then place them as elements in a band and return the height they used. Each
 * case opens a fresh installation under a TempHome and registers the table password before any
 * read. It then prints the band on a page of its own through printed() and inspects the rendered
 * texts, fonts and rectangles.
 */
#include "RenderedQueries.h"
#include "TempHome.h"
#include "datastore/ChurchHeader.h"
#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/report/PositionedLayout.h"
#include "platform/report/TextMeasurer.h"

#include <QBuffer>
#include <QtTest>

#include <optional>

using report::PositionedDoc;
using report::RenderedDocument;
using report::RenderedItem;

namespace {

// Largest vertical distance, in millimetres, at which two text items still count as lying on the
// same line.
constexpr double Tolerance = 0.1; // mm

using reporttest::findText;
using reporttest::Found;
using reporttest::itemsOfKind;

// Encodes a solid dark blue image of the given size as PNG bytes in memory, to be stored as the
// church logo; the size is later compared with the image the header prints.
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

class TestChurchHeader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void churchHeader_data();
    void churchHeader();
    void congregationBlock_data();
    void congregationBlock();
    void churchHeaderNeedsTheTablePassword();
};

void TestChurchHeader::churchHeader_data()
{
    QTest::addColumn<bool>("withLogo");
    QTest::newRow("with a logo") << true;
    QTest::newRow("without a logo") << false;
}

void TestChurchHeader::churchHeader()
{
    QFETCH(bool, withLogo);

    TempHome home;
    auto db = datastore::openDatabase();
    db->registerPassword(datastore::SystemSettings::tablePassword());
    const QSize logoSize(10, 8);
    // An update with an empty condition is aimed at TbIgr as a whole; a new installation already
    // holds an empty profile, as churchHeaderNeedsTheTablePassword shows. Logotipo is a null
    // variant in the row without a logo.
    db->update(QStringLiteral("TbIgr"), {},
               {{QStringLiteral("Igreja"), QStringLiteral("Igreja Evangélica Monte Sião")},
                {QStringLiteral("Endereco"), QStringLiteral("Rua das Acácias, 120")},
                {QStringLiteral("Bairro"), QStringLiteral("Jardim América")},
                {QStringLiteral("Cidade"), QStringLiteral("Campinas")},
                {QStringLiteral("Uf"), QStringLiteral("SP")},
                {QStringLiteral("Cep"), QStringLiteral("13010-000")},
                {QStringLiteral("Logotipo"), withLogo ? QVariant(png(logoSize)) : QVariant()}});

    const datastore::ChurchInfo church = datastore::ChurchHeader::church(*db);
    QCOMPARE(church.logo.isNull(), !withLogo);
    report::Band band;
    band.type = report::Band::Type::PageHeader;
    // Starts from zero height so the checks at the end show that add() raised the band to at least
    // the height it reports.
    band.height = 0;
    const double used = datastore::ChurchHeader::add(band, church);

    const RenderedDocument doc = printed(band);
    const QStringList texts = doc.pageTexts(0);
    // Bairro, Cidade and Uf print as one line joined by " - ", e.g. "Jardim América - Campinas -
    // SP"; all page texts joined by | form the failure message.
    for (const QString& expected :
         {QStringLiteral("Igreja Evangélica Monte Sião"), QStringLiteral("Rua das Acácias, 120"),
          QStringLiteral("Jardim América - Campinas - SP"), QStringLiteral("13010-000")})
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(u'|')));
    QCOMPARE(texts.first(), QStringLiteral("Igreja Evangélica Monte Sião"));

    const auto name = findText(doc, QStringLiteral("Igreja Evangélica Monte Sião"));
    const auto address = findText(doc, QStringLiteral("Rua das Acácias, 120"));
    // The church name is the bold line and uses a larger point size than the address line.
    QVERIFY(name->item.font.bold);
    QVERIFY(name->item.font.pointSize > address->item.font.pointSize);

    const QVector<RenderedItem> images = itemsOfKind(doc.pages[0], RenderedItem::Kind::Image);
    QCOMPARE(images.size(), withLogo ? 1 : 0);
    // Scans every item for the lowest bottom edge and, among texts only, the leftmost left edge;
    // 1e9 starts the minimum above any page coordinate.
    double textLeft = 1e9;
    double bottom = 0;
    for (const RenderedItem& item : doc.pages[0].items) {
        bottom = std::max(bottom, item.rect.bottom());
        if (item.kind == RenderedItem::Kind::Text)
            textLeft = std::min(textLeft, item.rect.left());
    }
    if (withLogo) {
        // The logo keeps its 10 by 8 pixel size as image data, sits left of every text, and is
        // drawn taller than two address lines.
        QCOMPARE(images[0].image.size(), logoSize);
        QVERIFY(images[0].rect.right() <= textLeft); // beside the texts, at the left
        QVERIFY(images[0].rect.height() > 2 * address->item.rect.height());
    }
    // The caller's title goes below everything the header printed.
    QVERIFY(used + 1e-6 >= bottom);
    // The 1e-6 slack absorbs rounding in millimetre sums; together the two checks require bottom
    // <= used <= band height.
    QVERIFY(band.height + 1e-6 >= used);
}

void TestChurchHeader::congregationBlock_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("values");
    // For all congregations the pastor value is empty, and the caption loop then expects nothing
    // to print beside "Pastor:".
    QTest::newRow("one congregation") << false
                                      << QStringList{QStringLiteral("Vila Nova"), QStringLiteral("Distrito Norte"),
                                                     QStringLiteral("Paulo de Souza")};
    QTest::newRow("all congregations") << true
                                       << QStringList{QStringLiteral("Todas Igrejas"),
                                                      QStringLiteral("Todos Distritos"), QString()};
}

void TestChurchHeader::congregationBlock()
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
    // Its field and pastor differ from Vila Nova's, so any value the lookup took from this row
    // would fail the comparison with the expected values.
    db->insert(QStringLiteral("TbIgr2"), {{QStringLiteral("Igreja"), QStringLiteral("Sede")},
                                          {QStringLiteral("CdCampo"), otherField},
                                          {QStringLiteral("CdPastor"), otherPastor}});
    const qint64 reg2 = db->insert(QStringLiteral("TbIgr2"), {{QStringLiteral("Igreja"), QStringLiteral("Vila Nova")},
                                                              {QStringLiteral("CdCampo"), field},
                                                              {QStringLiteral("CdPastor"), pastor}});

    const datastore::CongregationInfo info =
        all ? datastore::ChurchHeader::allCongregations() : datastore::ChurchHeader::congregation(*db, int(reg2));
    QCOMPARE((QStringList{info.igreja, info.distrito, info.pastor}), values);

    const datastore::ChurchInfo church = datastore::ChurchHeader::church(*db);
    report::Band alone;
    // A band that holds only the church part gives the height below which the congregation
    // captions must start.
    const double churchHeight = datastore::ChurchHeader::addChurch(alone, church);
    report::Band band;
    band.height = 0;
    const double used = datastore::ChurchHeader::add(band, church, info);
    // The congregation lines add height below the church part.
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
        // Collects texts whose top lies within Tolerance of the caption's top and that begin after
        // its end; an empty value must yield no item at all, not an empty one.
        for (const RenderedItem& item : doc.pages[0].items)
            if (item.kind == RenderedItem::Kind::Text && qAbs(item.rect.top() - caption->item.rect.top()) < Tolerance &&
                item.rect.left() >= captionEnd)
                onTheLine.append(item.lines.join(u'|'));
        QCOMPARE(onTheLine, values[i].isEmpty() ? QStringList() : QStringList{values[i]});
    }
    // No item of the combined header may end below the height that add() returned.
    for (const RenderedItem& item : doc.pages[0].items)
        QVERIFY(used + 1e-6 >= item.rect.bottom());
}

void TestChurchHeader::churchHeaderNeedsTheTablePassword()
{
    TempHome home;
    auto db = datastore::openDatabase();
    // Without the table password, reading the profile throws DbError.
    QVERIFY_THROWS_EXCEPTION(db::DbError, datastore::ChurchHeader::church(*db));
    db->registerPassword(datastore::SystemSettings::tablePassword());
    QCOMPARE(datastore::ChurchHeader::church(*db).igreja, QString()); // the installation's empty profile
}

QTEST_MAIN(TestChurchHeader)
#include "tst_churchheader.moc"
