#include "CredenFixture.h"
#include "FormTesting.h"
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
using creden::TFCartMem;
using credentest::Member;
using Entry = ui::ScriptedDialogs::Entry;
using Kind = report::RenderedItem::Kind;

Q_DECLARE_METATYPE(creden::Model)

namespace {

const QDateTime Now(QDate(2013, 6, 10), QTime(9, 30));

int countText(const report::RenderedPage& page, const QString& text)
{
    int n = 0;
    for (const report::RenderedItem& item : page.items)
        n += item.kind == Kind::Text && item.lines.join(u' ') == text;
    return n;
}

QVector<QRectF> rectsOf(const report::RenderedDocument& doc, const QString& text)
{
    QVector<QRectF> out;
    for (const reporttest::Placed& p : reporttest::texts(doc))
        if (p.text == text)
            out << p.rect;
    return out;
}

int images(const report::RenderedDocument& doc)
{
    int n = 0;
    for (const report::RenderedPage& page : doc.pages)
        n += reporttest::itemsOfKind(page, Kind::Image).size();
    return n;
}

} // namespace

class TestCredLayouts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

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
    void officeCardDataOnlyAndPosition();
    void officeChosenElsewhereOnlyShowsItsTab();
    void presenceCardCarriesTheBarCode();

private:
    [[nodiscard]] bool openWindow();
    void chooseAll();
    void prepare(); // type, sede and every active member ticked
    std::optional<report::RenderedDocument> document(Model model);

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFCartMem> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    int m_sede = 0, m_norte = 0;
    QString m_front, m_back;
};

void TestCredLayouts::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    credentest::addBasics(*m_db, &m_sede, &m_norte);
    credentest::addMember(*m_db, {1, "Ana", m_sede, 1, 1, 1, 1, true});
    credentest::addMember(*m_db, {2, "Bruno", m_sede, 1, 1, 1, 1, true});
    for (int r = 3; r <= 10; ++r)
        credentest::addMember(
            *m_db, {r, QStringLiteral("Membro %1").arg(r, 2, 10, QLatin1Char('0')), m_norte, 1, r <= 6 ? 1 : 0});
    credentest::addMember(*m_db, {4021, "Zilda", m_norte, 1, 1, 0, 1, true});
    m_front = m_installation->home().file(QStringLiteral("frente.png"));
    m_back = m_installation->home().file(QStringLiteral("verso.png"));
    QImage picture(40, 24, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QVERIFY(picture.save(m_front));
    QVERIFY(picture.save(m_back));
    m_db->update(QStringLiteral("TbConFig"), {}, {{"Img1PrintCartMem", m_front}, {"Img2PrintCartMem", m_back}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestCredLayouts::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

bool TestCredLayouts::openWindow()
{
    m_form = std::make_unique<TFCartMem>(*m_dm);
    return showActive(*m_form);
}

void TestCredLayouts::chooseAll()
{
    REQUIRE_CHILD(QPushButton, m_form.get(), "limparButton")->click();
    REQUIRE_CHILD(QCheckBox, m_form.get(), "todosCheck")->setChecked(true);
}

void TestCredLayouts::prepare()
{
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "igrejaCombo"), QStringLiteral("Sede Central"));
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "credencialCombo"), QStringLiteral("CREDENCIAL DE MEMBRO"));
    REQUIRE_CHILD(QRadioButton, m_form.get(), "membroRadio")->click();
    chooseAll();
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "setorCombo"), QStringLiteral("Setor Norte"));
}

std::optional<report::RenderedDocument> TestCredLayouts::document(Model model)
{
    return m_form->credentialDocument(model);
}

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
    if (!office.isEmpty()) {
        REQUIRE_CHILD(QRadioButton, m_form.get(), office)->click();
        if (office == QStringLiteral("obreiroRadio"))
            chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "ministerioCombo"), QStringLiteral("Louvor"));
        else
            chooseAll();
        REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(4);
    }
    const int members = m_form->selection().count();
    QVERIFY(members > perPage);
    const auto doc = document(model);
    QVERIFY(doc);
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
    QCOMPARE(doc->pages.size(), (members + perPage - 1) / perPage);
    QCOMPARE(countText(doc->pages.first(), marker), perPage);
    const QVector<QRectF> places = rectsOf(*doc, marker);
    QCOMPARE(places.size(), members);
    QVERIFY(qAbs(places.at(0).left() - pageLeft) < 0.1);
    if (perPage > 1)
        QVERIFY2(qAbs(places.at(1).top() - places.at(0).top() - height) < 0.1,
                 qPrintable(QString::number(places.at(1).top() - places.at(0).top())));
}

void TestCredLayouts::modelTextsLandOnTheCredential_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QStringList>("texts");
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
    for (const QString& text : texts)
        QVERIFY2(!rectsOf(*doc, text).isEmpty(), qPrintable(text));
}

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
    REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(4);
    QVERIFY(!document(model));
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{{"warning", message}}));
}

void TestCredLayouts::oneCredentialUnlessAllAreAsked()
{
    QVERIFY(openWindow());
    prepare();
    REQUIRE_CHILD(QCheckBox, m_form.get(), "todosCheck")->setChecked(false);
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
    REQUIRE_CHILD(QCheckBox, m_form.get(), "padraoM5Check")->click();
    REQUIRE_CHILD(QLineEdit, m_form.get(), "caminhoM5Edit")->setText(m_back);
    QVERIFY(!document(Model::M5));
    REQUIRE_CHILD(QLineEdit, m_form.get(), "caminhoM5Edit")->setText(m_front);
    const auto own = document(Model::M5);
    QVERIFY(own);
    QVERIFY(!reporttest::findText(*own, QStringLiteral("Validade"))); // the caption is the picture's
    QVERIFY(reporttest::findText(*own, QStringLiteral("07/12/2013")));
}

void TestCredLayouts::modelSixShowsFourYears()
{
    QVERIFY(openWindow());
    prepare();
    const auto doc = document(Model::M6);
    QVERIFY(doc);
    QVector<QRectF> boxes;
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
    for (const QRectF& r : rectsOf(*doc, QStringLiteral("CREDENCIAL DE MEMBRO")))
        under |= qAbs(r.left() - caption.left()) < 0.1 && r.top() > caption.top() && r.top() - caption.top() < 5;
    QVERIFY(under);
}

void TestCredLayouts::officeCardDataOnlyAndPosition()
{
    QVERIFY(openWindow());
    prepare();
    REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin")->setValue(12);
    REQUIRE_CHILD(QSpinBox, m_form.get(), "horizontalSpin")->setValue(5);
    REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(4);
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

    REQUIRE_CHILD(QRadioButton, m_form.get(), "somenteDadosRadio")->click();
    const auto data = document(Model::Office);
    QVERIFY(data);
    QVERIFY(!reporttest::findText(*data, QStringLiteral("Cartão de Membro")));
    QVERIFY(!reporttest::findText(*data, QStringLiteral("Foto 2x2")));
    QCOMPARE(images(*data), 0);
    for (const QString& text : {"Ana", "Pai de Ana", "17/05/1980", "7", "Sede Central", "05/12/1999"})
        QVERIFY2(reporttest::findText(*data, text), qPrintable(text));
}

void TestCredLayouts::officeChosenElsewhereOnlyShowsItsTab()
{
    QVERIFY(openWindow());
    prepare();
    auto* tabs = REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas");
    tabs->setCurrentIndex(0);
    QVERIFY(!document(Model::Office));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Office"));
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
}

void TestCredLayouts::presenceCardCarriesTheBarCode()
{
    QVERIFY(openWindow());
    prepare();
    REQUIRE_CHILD(QRadioButton, m_form.get(), "listaRadio")->click();
    REQUIRE_CHILD(QLineEdit, m_form.get(), "listaEdit")->setText(QStringLiteral("1,4021"));
    REQUIRE_CHILD(QPushButton, m_form.get(), "pesquisarButton")->click();
    REQUIRE_CHILD(QRadioButton, m_form.get(), "presencaRadio")->click();
    REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(4);
    const auto doc = document(Model::Office);
    QVERIFY(doc);
    QCOMPARE(doc->pages.size(), 1);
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
        runs += int(modules.split(u'0', Qt::SkipEmptyParts).size());
    }
    int bars = 0;
    for (const report::RenderedItem& item : doc->pages.first().items)
        bars += item.kind == Kind::Rect && item.filled && item.penWidth == 0;
    QCOMPARE(bars, runs);
    const auto registro = rectsOf(*doc, QStringLiteral("004021"));
    QCOMPARE(registro.size(), 1);
}

QTEST_MAIN(TestCredLayouts)
#include "tst_credlayouts.moc"
