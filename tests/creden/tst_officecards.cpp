// The "Modelo Office" cards: the member card's print modes and position, and the presence card's bar code.
#include "FormTesting.h"
#include "LayoutFixture.h"
#include "RenderedQueries.h"
#include "platform/report/Ean13.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using creden::Model;
using Entry = ui::ScriptedDialogs::Entry;
using Kind = report::RenderedItem::Kind;

namespace {

QVector<QRectF> rectsOf(const report::RenderedDocument& doc, const QString& text)
{
    QVector<QRectF> out;
    for (const reporttest::Placed& p : reporttest::texts(doc))
        if (p.text == text)
            out << p.rect;
    return out;
}

// Sums the image items over every page of the document.
int images(const report::RenderedDocument& doc)
{
    int n = 0;
    for (const report::RenderedPage& page : doc.pages)
        n += reporttest::itemsOfKind(page, Kind::Image).size();
    return n;
}

} // namespace

class TestOfficeCards : public LayoutFixture {
    Q_OBJECT

private Q_SLOTS:
    void officeCardDataOnlyAndPosition();
    void officeChosenElsewhereOnlyShowsItsTab();
    void presenceCardCarriesTheBarCode();
};

void TestOfficeCards::officeCardDataOnlyAndPosition()
{
    QVERIFY(openWindow());
    prepare();
    // The vertical and horizontal offsets shift the card: the name lands at 5 + 5 = 10 mm from the
    // left and 12 + 43 = 55 mm from the top.
    REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin")->setValue(12);
    REQUIRE_CHILD(QSpinBox, m_form.get(), "horizontalSpin")->setValue(5);
    REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(4);
    // An immediately invoked lambda stores a 10x10 blue PNG as the church logo. The data module's
    // TbIgr is refreshed next so the render sees the new logo.
    m_db->update(QStringLiteral("TbIgr"), {}, {{"Logotipo", [] {
                                                    QByteArray png;
                                                    QBuffer buffer(&png);
                                                    QImage logo(10, 10, QImage::Format_RGB32);
                                                    logo.fill(Qt::blue);
                                                    logo.save(&buffer, "PNG");
                                                    return png;
                                                }()}});
    m_dm->TbIgr.refresh();
    const auto full = document(Model::Office);
    QVERIFY(full);
    QVERIFY(reporttest::findText(*full, QStringLiteral("Cartão de Membro")));
    QCOMPARE(images(*full), m_form->selection().count()); // the logo; nobody has a photo
    const QRectF name = rectsOf(*full, QStringLiteral("Ana")).first();
    QVERIFY(qAbs(name.left() - (5 + 5)) < 0.1);
    QVERIFY(qAbs(name.top() - (12 + 43)) < 0.1);

    // "Somente dados" drops the card's captions and every image but keeps each member's data.
    REQUIRE_CHILD(QRadioButton, m_form.get(), "somenteDadosRadio")->click();
    const auto data = document(Model::Office);
    QVERIFY(data);
    QVERIFY(!reporttest::findText(*data, QStringLiteral("Cartão de Membro")));
    QVERIFY(!reporttest::findText(*data, QStringLiteral("Foto 2x2")));
    QCOMPARE(images(*data), 0);
    for (const QString& text : {"Ana", "Pai de Ana", "17/05/1980", "7", "Sede Central", "05/12/1999"})
        QVERIFY2(reporttest::findText(*data, text), qPrintable(text));
}

void TestOfficeCards::officeChosenElsewhereOnlyShowsItsTab()
{
    QVERIFY(openWindow());
    prepare();
    auto* tabs = REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas");
    // With another tab current, the Office document is refused, the Office tab becomes current,
    // and no dialog is shown.
    tabs->setCurrentIndex(0);
    QVERIFY(!document(Model::Office));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Office"));
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
}

void TestOfficeCards::presenceCardCarriesTheBarCode()
{
    QVERIFY(openWindow());
    prepare();
    REQUIRE_CHILD(QRadioButton, m_form.get(), "listaRadio")->click();
    // The list search selects registers 1 and 4021, so the presence cards print two bar codes on
    // one page.
    REQUIRE_CHILD(QLineEdit, m_form.get(), "listaEdit")->setText(QStringLiteral("1,4021"));
    REQUIRE_CHILD(QPushButton, m_form.get(), "pesquisarButton")->click();
    REQUIRE_CHILD(QRadioButton, m_form.get(), "presencaRadio")->click();
    REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(4);
    const auto doc = document(Model::Office);
    QVERIFY(doc);
    QCOMPARE(doc->pages.size(), 1);
    // The digits under the bars are the 8-point text items made only of digits. Each code is 12
    // zero-padded digits plus a check digit: for 4021 the weighted sum is 4 + 2 + 3*1 = 9, so the
    // check digit is 1; for 1 it is 3, so the check digit is 7.
    QStringList digits;
    for (const report::RenderedItem& item : doc->pages.first().items)
        if (item.kind == Kind::Text && item.font.pointSize == 8 &&
            item.lines.join(QString()).contains(QRegularExpression(QStringLiteral("^[0-9]+$"))))
            digits << item.lines.join(QString());
    QCOMPARE(digits.join(QString()), QStringLiteral("0000000000017") + QStringLiteral("0000000040211"));

    // The bars: one filled rectangle per run of dark modules, guard bars included, as the standard's tables say.
    int runs = 0;
    for (const QString& number : {QStringLiteral("1"), QStringLiteral("4021")}) {
        const QString modules = report::ean13Modules(number).modules;
        QCOMPARE(modules.size(), 95);
        // Splitting the 95 modules on '0' and skipping empty parts counts runs of dark modules;
        // for example, "1101" gives 2.
        runs += int(modules.split(u'0', Qt::SkipEmptyParts).size());
    }
    int bars = 0;
    for (const report::RenderedItem& item : doc->pages.first().items)
        bars += item.kind == Kind::Rect && item.filled && item.penWidth == 0;
    QCOMPARE(bars, runs);
    // The register is printed once, padded to six digits.
    const auto registro = rectsOf(*doc, QStringLiteral("004021"));
    QCOMPARE(registro.size(), 1);
}

QTEST_MAIN(TestOfficeCards)
#include "tst_officecards.moc"
