/*
 * Drives the credential printing window through LayoutFixture and checks the rendered report for
 * every model. Each test opens the window, usually calls prepare(), sets widgets by object name,
 * then asks document(model) for the rendered result, which is null when the form refuses to print.
 * Assertions look at page counts, where marker texts are placed (in millimetres, within 0.1), and
 * the ScriptedDialogs transcript of warnings and errors. The helpers countText and rectsOf search
 * placed text by exact match, on one page or across the whole document.
 */
#include "FormTesting.h"
#include "LayoutFixture.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "creden/TFCartMem.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/Ean13.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using creden::Model;
using Entry = ui::ScriptedDialogs::Entry;
using Kind = report::RenderedItem::Kind;

// Lets creden::Model be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(creden::Model)

namespace {

// Counts the text items on one page whose lines, joined with single spaces, equal the text
// exactly; the comparison adds 0 or 1 per item, so an item with lines "A" and "B" matches "A B".
int countText(const report::RenderedPage& page, const QString& text)
{
    int n = 0;
    for (const report::RenderedItem& item : page.items)
        n += item.kind == Kind::Text && item.lines.join(u' ') == text;
    return n;
}

// Collects every rectangle at which the text is placed across all pages, in the order
// reporttest::texts returns them; only exact matches count.
QVector<QRectF> rectsOf(const report::RenderedDocument& doc, const QString& text)
{
    QVector<QRectF> out;
    for (const reporttest::Placed& p : reporttest::texts(doc))
        if (p.text == text)
            out << p.rect;
    return out;
}

} // namespace

class TestCredLayouts : public LayoutFixture {
    Q_OBJECT

private Q_SLOTS:
    void credentialsStackDownThePage_data();
    void credentialsStackDownThePage();
    void modelTextsLandOnTheCredential_data();
    void modelTextsLandOnTheCredential();
    void checksStopBeforeTheReport_data();
    void checksStopBeforeTheReport();
    void oneCredentialUnlessAllAreAsked();
    void anEmptySelectionPrintsNoCredential_data();
    void anEmptySelectionPrintsNoCredential();
    void missingPictureStopsModelsOneToSix();
    void modelSixShowsFourYears();
    void typeNamePrintsUnderAtividade();
};

// Gives one row per model with its marker text, credentials per page, vertical pitch and expected
// left edge of the first marker. For example, Modelo 3 expects 10 + 6.3 + 171.2/2 + 4 = 105.9 mm,
// and Modelo 4 expects 7 + 98.05 + 3 + 2*92.05/3 + 0.5 ≈ 169.92 mm.
void TestCredLayouts::credentialsStackDownThePage_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("office"); // the " Modelo " radio for Office
    QTest::addColumn<QString>("marker"); // a text printed once per credential
    QTest::addColumn<int>("perPage");
    QTest::addColumn<double>("height");   // mm from one credential to the next
    QTest::addColumn<double>("pageLeft"); // the left margin plus the marker's place in the band

    QTest::newRow("Modelo 1") << Model::M1 << ""
                              << "Assinatura" << 4 << 66.1 << 7.0 + 40;
    QTest::newRow("Modelo 2") << Model::M2 << ""
                              << "Congregação:" << 4 << 66.1 << 7.0 + 3;
    QTest::newRow("Modelo 3") << Model::M3 << ""
                              << "Natural:" << 5 << 55.3 << 10.0 + 6.3 + 171.2 / 2 + 4;
    QTest::newRow("Modelo 4") << Model::M4 << ""
                              << "Expedido em" << 4 << 66.1 << 7.0 + 196.1 / 2 + 3 + 2 * (196.1 / 2 - 6) / 3 + 0.5;
    QTest::newRow("Modelo 5") << Model::M5 << ""
                              << "Validade" << 4 << 58.2 << 15.0 + 4 + 65;
    QTest::newRow("Modelo 6") << Model::M6 << ""
                              << "Cargo" << 4 << 63.0 << 8.0 + 1.6 + 3;
    // The Membro and Obreiro cards fill a page each, so their pitch is never compared; the pitch
    // check runs only when more than one fits on a page.
    QTest::newRow("Office Membro") << Model::Office << "membroRadio"
                                   << "Foto 2x2" << 1 << 190.5 << 0.0 + 3;
    QTest::newRow("Office Obreiro") << Model::Office << "obreiroRadio"
                                    << "Foto 2x2" << 1 << 190.5 << 0.0 + 3;
    QTest::newRow("Office Presença") << Model::Office << "presencaRadio"
                                     << "Missão Esperança" << 5 << 55.3 << 8.0 + 12.2 + 2;
}

void TestCredLayouts::credentialsStackDownThePage()
{
    QFETCH(Model, model);
    QFETCH(QString, office);
    QFETCH(QString, marker);
    QFETCH(int, perPage);
    QFETCH(double, height);
    QFETCH(double, pageLeft);
    QVERIFY(openWindow());
    prepare();
    // Office rows pick their card radio. The worker card also needs a ministry (without one the
    // form warns), and the others select every member.
    if (!office.isEmpty()) {
        REQUIRE_CHILD(QRadioButton, m_form.get(), office)->click();
        if (office == QStringLiteral("obreiroRadio"))
            chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "ministerioCombo"), QStringLiteral("Louvor"));
        else
            chooseAll();
        // The Office report is produced only while the Office tab is current, so it is made
        // current before rendering.
        REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(4);
    }
    const int members = m_form->selection().count();
    // There must be more members than fit on one page, so a second page and a second credential
    // exist to measure.
    QVERIFY(members > perPage);
    const auto doc = document(model);
    QVERIFY(doc);
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
    // Ceiling division: for example, 7 members at 4 per page give (7 + 3) / 4 = 2 pages.
    QCOMPARE(doc->pages.size(), (members + perPage - 1) / perPage);
    QCOMPARE(countText(doc->pages.first(), marker), perPage);
    const QVector<QRectF> places = rectsOf(*doc, marker);
    QCOMPARE(places.size(), members);
    QVERIFY(qAbs(places.at(0).left() - pageLeft) < 0.1);
    // The pitch is the top of the second marker minus the top of the first; the failure message
    // prints the measured gap.
    if (perPage > 1)
        QVERIFY2(qAbs(places.at(1).top() - places.at(0).top() - height) < 0.1,
                 qPrintable(QString::number(places.at(1).top() - places.at(0).top())));
}

void TestCredLayouts::modelTextsLandOnTheCredential_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QStringList>("texts");
    // These are the back-side texts shared by models 1 and 2 for the first member.
    const QStringList back{"Pai de Ana", "Mãe de Ana",     "RG-1",     "17/05/1980",
                           "05/12/1999", "Pr. Paulo Lima", "Sara Dias"};
    QTest::newRow("Modelo 1") << Model::M1
                              << back + QStringList{"Igreja Evangélica Central",
                                                    "Rua da Matriz, 10",
                                                    "Vila Nova - Cambé - PR",
                                                    "CNPJ: 12.345.678/0001-90",
                                                    "CREDENCIAL DE MEMBRO",
                                                    "000001 - Ana",
                                                    "Louvor",
                                                    "Nome:",
                                                    "1º Secretário(a)",
                                                    "10/06/2013",
                                                    "07/12/2013"};
    QTest::newRow("Modelo 2") << Model::M2
                              << back + QStringList{"12.345.678/0001-90", "Sede Central", "Congregação:", "Ana"};
    // Texts are compared verbatim, so the leading dot in ".000001 - Ana" must be printed.
    QTest::newRow("Modelo 3") << Model::M3
                              << QStringList{"Centro",
                                             "86100-000 - Cambé - PR",
                                             ".000001 - Ana",
                                             "Filiação:",
                                             "Pai de Ana",
                                             "Sara Dias",
                                             "\"torna-te padrão dos fiéis, na palavra, no procedimento, no amor, "
                                             "na fé, na pureza.\" 1 Tim 4:12"};
    QTest::newRow("Modelo 5") << Model::M5
                              << QStringList{"Av. Brasil, 500 - Vila Nova",
                                             "86100-000 - Cambé - PR",
                                             "000001",
                                             "10/06/2013",
                                             "07/12/2013",
                                             "Registro",
                                             "Emissão",
                                             "Validade"};
    QTest::newRow("Modelo 6") << Model::M6
                              << QStringList{"Av. Brasil, 500", "Vila Nova",     "12.345.678/0001-90", "Reg. nº",
                                             "Secretário",      "Estado Civil:", "Ingresso:",          "Mãe de Ana"};
}

void TestCredLayouts::modelTextsLandOnTheCredential()
{
    QFETCH(Model, model);
    QFETCH(QStringList, texts);
    QVERIFY(openWindow());
    prepare();
    REQUIRE_CHILD(QCheckBox, m_form.get(), "todosCheck")->setChecked(false);
    const auto doc = document(model);
    QVERIFY(doc);
    QCOMPARE(doc->pages.size(), 1);
    // Only presence is checked here, not position.
    for (const QString& text : texts)
        QVERIFY2(!rectsOf(*doc, text).isEmpty(), qPrintable(text));
}

// Each situation names one usual step to skip ("no type", "no rows", "no sector") or one extra
// step to take ("no validity", "worker"); the expected warning is compared verbatim.
void TestCredLayouts::checksStopBeforeTheReport_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("Modelo 1 without rows") << Model::M1 << "no rows"
                                           << "Não há registro para impressão";
    QTest::newRow("Modelo 1 without a type") << Model::M1 << "no type"
                                             << "Qual credencial ?";
    QTest::newRow("Modelo 4 without a type") << Model::M4 << "no type"
                                             << "Qual credencial ?";
    QTest::newRow("Modelo 6 without a validity") << Model::M6 << "no validity"
                                                 << "Preencha a data de validade!";
    QTest::newRow("Office worker without ministry") << Model::Office << "worker"
                                                    << "Escolha um Minstério ou Cargo!";
    QTest::newRow("Office without rows") << Model::Office << "no rows"
                                         << "Não há registros para impressão";
    QTest::newRow("Office without a sector") << Model::Office << "no sector"
                                             << "Qual o setor??";
}

void TestCredLayouts::checksStopBeforeTheReport()
{
    QFETCH(Model, model);
    QFETCH(QString, situation);
    QFETCH(QString, message);
    QVERIFY(openWindow());
    if (situation != QStringLiteral("no type"))
        chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "credencialCombo"), QStringLiteral("CREDENCIAL DE MEMBRO"));
    // Searching the list for register 999 leaves the selection empty.
    if (situation != QStringLiteral("no rows")) {
        chooseAll();
    } else {
        REQUIRE_CHILD(QRadioButton, m_form.get(), "listaRadio")->click();
        REQUIRE_CHILD(QLineEdit, m_form.get(), "listaEdit")->setText(QStringLiteral("999"));
        REQUIRE_CHILD(QPushButton, m_form.get(), "pesquisarButton")->click();
    }
    if (situation != QStringLiteral("no sector"))
        chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "setorCombo"), QStringLiteral("Setor Norte"));
    if (situation == QStringLiteral("no validity"))
        REQUIRE_CHILD(ui::DbDateEdit, m_form.get(), "validadeEdit")->lineEdit()->clear();
    if (situation == QStringLiteral("worker"))
        REQUIRE_CHILD(QRadioButton, m_form.get(), "obreiroRadio")->click();
    // The Office tab is made current, so the Office rows reach their own checks and do not stop at
    // the tab rule.
    REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(4);
    // A refused check yields no document and exactly one warning with the expected text.
    QVERIFY(!document(model));
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{{"warning", message}}));
}

void TestCredLayouts::oneCredentialUnlessAllAreAsked()
{
    QVERIFY(openWindow());
    prepare();
    REQUIRE_CHILD(QCheckBox, m_form.get(), "todosCheck")->setChecked(false);
    // The cursor moves to the second row, which belongs to "Bruno", so only Bruno's credential is
    // printed.
    m_form->selection().query().moveTo(1);
    const auto doc = document(Model::M4);
    QVERIFY(doc);
    QCOMPARE(doc->pages.size(), 1);
    QCOMPARE(countText(doc->pages.first(), QStringLiteral("Expedido em")), 1);
    QVERIFY(reporttest::findText(*doc, QStringLiteral("Bruno")));
    QVERIFY(!reporttest::findText(*doc, QStringLiteral("Ana")));
}

void TestCredLayouts::anEmptySelectionPrintsNoCredential_data()
{
    QTest::addColumn<Model>("model");
    QTest::newRow("Modelo 2") << Model::M2;
    QTest::newRow("Modelo 3") << Model::M3;
}

void TestCredLayouts::anEmptySelectionPrintsNoCredential()
{
    QFETCH(Model, model);
    QVERIFY(openWindow());
    for (bool all : {false, true}) {
        REQUIRE_CHILD(QCheckBox, m_form.get(), "todosCheck")->setChecked(all);
        const auto doc = document(model);
        QVERIFY(doc);
        QVERIFY(!reporttest::findText(*doc, QStringLiteral("Sara Dias")));
    }
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
}

void TestCredLayouts::missingPictureStopsModelsOneToSix()
{
    // The fixture's back picture is removed; model 2 then refuses to print and reports one error
    // naming that path.
    QVERIFY(QFile::remove(m_back));
    QVERIFY(openWindow());
    prepare();
    QVERIFY(!document(Model::M2));
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("error"));
    QVERIFY(m_dialogs.transcript().first().text.contains(m_back));
    m_dialogs.clear();

    // Model 5 reads its own picture only with "Padrão" unticked.
    QVERIFY(document(Model::M5));
    // The click unticks "Padrão", so model 5 reads the path typed in caminhoM5Edit.
    REQUIRE_CHILD(QCheckBox, m_form.get(), "padraoM5Check")->click();
    REQUIRE_CHILD(QLineEdit, m_form.get(), "caminhoM5Edit")->setText(m_back);
    // The removed file stops model 5 as well; the existing front picture lets it print.
    QVERIFY(!document(Model::M5));
    REQUIRE_CHILD(QLineEdit, m_form.get(), "caminhoM5Edit")->setText(m_front);
    const auto own = document(Model::M5);
    QVERIFY(own);
    QVERIFY(!reporttest::findText(*own, QStringLiteral("Validade"))); // the caption is the picture's
    // The validity date is still printed even though the caption is not.
    QVERIFY(reporttest::findText(*own, QStringLiteral("07/12/2013")));
}

void TestCredLayouts::modelSixShowsFourYears()
{
    QVERIFY(openWindow());
    prepare();
    const auto doc = document(Model::M6);
    QVERIFY(doc);
    QVector<QRectF> boxes;
    // Each year appears once per selected credential. On the first credential, the four boxes
    // share one top and their left edges step by 10 mm.
    for (const char* year : {"2013", "2014", "2015", "2016"}) {
        const QVector<QRectF> at = rectsOf(*doc, QLatin1String(year));
        QCOMPARE(at.size(), m_form->selection().count());
        boxes << at.first();
    }
    for (int i = 1; i < 4; ++i) {
        QVERIFY(qAbs(boxes[i].top() - boxes[0].top()) < 0.1);
        QVERIFY(qAbs(boxes[i].left() - boxes[i - 1].left() - 10) < 0.1);
    }
}

void TestCredLayouts::typeNamePrintsUnderAtividade()
{
    QVERIFY(openWindow());
    prepare();
    const auto doc = document(Model::M4);
    QVERIFY(doc);
    const QRectF caption = rectsOf(*doc, QStringLiteral("Atividade")).first();
    bool under = false;
    // Any occurrence of the type name counts if it shares the caption's left edge and starts less
    // than 5 mm below the caption's top.
    for (const QRectF& r : rectsOf(*doc, QStringLiteral("CREDENCIAL DE MEMBRO")))
        under |= qAbs(r.left() - caption.left()) < 0.1 && r.top() > caption.top() && r.top() - caption.top() < 5;
    QVERIFY(under);
}

QTEST_MAIN(TestCredLayouts)
#include "tst_credlayouts.moc"
