/*
 * Exercises the label forms against a new TestInstallation for each test: the situation screen's
 * address labels, the pastors' labels, the pastor label form's code entry and printing, and the
 * label calibration settings form. init builds the installation, a ReportRegister and a forms::TDm
 * set to Betel, then inserts five pastors and keeps their ids by name in m_pastor. cleanup fails
 * on any unanswered scripted question, then tears the objects down. Label positions are read from
 * rendered documents and compared within Tol. Answers to modal questions must be queued in
 * m_dialogs before the step that asks them.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "ReportRegister.h"
#include "TestInstallation.h"
#include "churches/TFPrintPastor.h"
#include "datastore/LabelSettings.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/TFEtiqConfig.h"
#include "reports/TFEtiqPastor.h"
#include "reports/TFRSituacao.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

// Rendered coordinates are fractional, so positions are compared within this margin rather than
// exactly.
constexpr double Tol = 0.1; // mm

// Reads the second column (index 1) of every row of the form's "pastoresGrid" model, in row order,
// so a test can compare the grid's contents with a plain list of names.
QStringList names(const QDialog* form)
{
    const QAbstractItemModel* model = require<ui::DbGrid>(form, "pastoresGrid")->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, 1).data().toString());
    return out;
}

} // namespace

class TestLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void addressLabelPositions_data();
    void addressLabelPositions();
    void pastorCodeList_data();
    void pastorCodeList();
    void pastorEntryTakesDigitsAndCommasOnly();
    void pastorPrintsTheShownOneOrAll();
    void settingsSaveEnabling();
    void settingsClosingQuestion_data();
    void settingsClosingQuestion();
    void settingsTestPageShowsTheValuesShown();

private:
    // Writes the four label calibration columns of TbConFig that the label documents and the
    // settings form read back.
    void setCalibration(double left, double top, double gap, double height)
    {
        m_installation->db().update(QStringLiteral("TbConFig"), {},
                                    {{"EtiqLeft", left}, {"EtiqTop", top}, {"EtiqEpaco", gap}, {"EtiqAltura", height}});
    }
    // Looks the button up by object name on the current form and clicks it, so any message or
    // modal it raises happens inside this call.
    void click(const char* name) { require<QAbstractButton>(m_form.get(), name)->click(); }

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<ReportRegister> m_register;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<QDialog> m_form;
    ui::ScriptedDialogs m_dialogs;
    // A fixed clock makes the pastors' document, which is given m_clock.now(), render the same on
    // every run.
    os::FixedClock m_clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    // Pastor name to the id returned by the insert; refilled in each init because every test gets
    // a new database.
    QHash<QString, int> m_pastor;
};

void TestLabels::init()
{
    // Created first: the register, the data module and the pastor rows all use its database.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    db::Database& db = m_installation->db();
    m_register = std::make_unique<ReportRegister>(db);
    m_dm = std::make_unique<forms::TDm>(db);
    // The situation screen and the pastor forms work on the current congregation, so it must be
    // set before any form is built.
    QVERIFY(m_dm->setCurrentCongregation(m_register->reg2["Betel"]));
    m_pastor.clear();
    // Caleb is the only inactive pastor, which the active/inactive cases below rely on.
    for (const auto& [name, active] : QList<std::pair<QString, bool>>{
             {"Pr. Abel", true}, {"Pr. Bruno", true}, {"Pr. Caleb", false}, {"Pr. Davi", true}, {"Pr. Elias", true}})
        m_pastor.insert(name, int(db.insert(QStringLiteral("TbPastor"), {{"Nome", name}, {"Ativo", active}})));
}

void TestLabels::cleanup()
{
    // A queued answer no question used, or a question left unanswered, fails here with the texts
    // joined by '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Torn down in reverse order of creation: the form uses the data module, and both use the
    // installation's database.
    m_form.reset();
    m_dm.reset();
    m_register.reset();
    m_installation.reset();
}

void TestLabels::addressLabelPositions_data()
{
    // A height of 0 reads as 100 %, as the test derives "down" below.
    QTest::addColumn<QList<double>>("calibration"); // left, top, column gap, height %
    QTest::newRow("as the sheet puts them") << QList<double>{0, 0, 0, 0};
    QTest::newRow("calibrated") << QList<double>{2.5, 1.75, 1.25, 90};
}

// The situation screen's labels: Ana and Duda ("Ativo na fé") then Caio alone ("Disciplinado"), who has an address.
void TestLabels::addressLabelPositions()
{
    QFETCH(QList<double>, calibration);
    setCalibration(calibration[0], calibration[1], calibration[2], calibration[3]);
    // Expected origins. For the "calibrated" row: left = 4 + 2.5 = 6.5, top = 12.5 + 1.75 = 14.25,
    // across = 109.9 + 1.25 = 111.15, and down = 25.4 * 90 / 100 = 22.86. For the zero row, down
    // stays 25.4 because a height of 0 means 100 %.
    const double left = 4 + calibration[0], top = 12.5 + calibration[1];
    const double across = 109.9 + calibration[2], down = 25.4 * (calibration[3] > 0 ? calibration[3] / 100 : 1);

    auto* form = new reports::TFRSituacao(*m_dm);
    m_form.reset(form);
    QVERIFY(showActive(*form));
    // Selecting a row and calling situationClicked stands in for the user clicking a situation;
    // the label document is then built from that selection.
    QVERIFY(form->situacoes().locate(QStringLiteral("Situacao"), QStringLiteral("Ativo na fé")));
    form->situationClicked();
    report::RenderedDocument doc = form->labelDocument();
    QCOMPARE(doc.pages.size(), 1);
    QVERIFY(qAbs(doc.pageSizeMm().height() - 279.4) < Tol); // Letter
    // Across, then down.
    for (const auto& [name, column] : {std::pair{"Ana 1905", 0}, {"Duda sem data", 1}}) {
        // Both labels sit on the first row: Ana in column 0 at left, Duda in column 1 one column
        // step to the right. Their first line is 2.4 below the label's top.
        const auto found = reporttest::findText(doc, QString::fromUtf8(name));
        QVERIFY(found);
        QVERIFY(qAbs(found->item.rect.left() - (left + column * across)) < Tol);
        QVERIFY(qAbs(found->item.rect.top() - (top + 2.4)) < Tol);
    }

    QVERIFY(form->situacoes().locate(QStringLiteral("Situacao"), QStringLiteral("Disciplinado")));
    form->situationClicked();
    doc = form->labelDocument();
    // Offsets of each printed line inside Caio's label. The postal code, city and state share one
    // line at x = 0, 21.2 and 84.7, all 17.5 below the top.
    const struct {
        const char* text;
        double x, y;
    } lines[] = {{"Caio 2006", 0, 2.4},  {"Rua das Flores, 10", 0, 7.4}, {"Centro", 0, 12.4},
                 {"13000-000", 0, 17.5}, {"Campinas", 21.2, 17.5},       {"SP", 84.7, 17.5}};
    for (const auto& line : lines) {
        const auto found = reporttest::findText(doc, QString::fromUtf8(line.text));
        QVERIFY2(found, line.text);
        QVERIFY2(qAbs(found->item.rect.left() - (left + line.x)) < Tol, line.text);
        QVERIFY2(qAbs(found->item.rect.top() - (top + line.y)) < Tol, line.text);
    }

    // The pastors' variant: the same sheet and calibration, its own line heights; the third label is down a row.
    const report::RenderedDocument pastors = churches::TFPrintPastor::document(
        m_installation->db(), {m_pastor["Pr. Abel"], m_pastor["Pr. Bruno"], m_pastor["Pr. Davi"]}, m_clock.now());
    // Abel and Bruno fill the first row, so Davi starts the second row in column 0. With the
    // "calibrated" row his top is expected at 14.25 + 22.86 + 3.2 = 40.31.
    const auto davi = reporttest::findText(pastors, QStringLiteral("Pr. Davi"));
    QVERIFY(davi);
    QVERIFY(qAbs(davi->item.rect.left() - left) < Tol);
    QVERIFY(qAbs(davi->item.rect.top() - (top + down + 3.2)) < Tol);
}

void TestLabels::pastorCodeList_data()
{
    QTest::addColumn<bool>("inactive");
    // An empty name becomes an empty item between commas, as in "5,,6".
    QTest::addColumn<QStringList>("codes"); // pastor names, joined into the list by their codes
    QTest::addColumn<QString>("suffix");    // typed after the list
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");
    // With no codes typed, the search lists every pastor of the chosen status.
    QTest::newRow("every active one") << false << QStringList() << ""
                                      << QStringList{"Pr. Abel", "Pr. Bruno", "Pr. Davi", "Pr. Elias"} << "";
    QTest::newRow("inactive") << true << QStringList() << "" << QStringList{"Pr. Caleb"} << "";
    // Codes are typed in the order Elias, Abel, Davi, yet the grid is expected to list Abel, Davi,
    // Elias.
    QTest::newRow("1,3,7") << false << QStringList{"Pr. Elias", "Pr. Abel", "Pr. Davi"} << ""
                           << QStringList{"Pr. Abel", "Pr. Davi", "Pr. Elias"} << "";
    // Caleb is inactive while the active radio is chosen, so his code is dropped with no message.
    QTest::newRow("a code of the other status")
        << false << QStringList{"Pr. Abel", "Pr. Caleb"} << "" << QStringList{"Pr. Abel"} << "";
    // A trailing comma and an empty item are both refused with the same message and an empty grid.
    QTest::newRow("a comma at the end") << false << QStringList{"Pr. Abel", "Pr. Bruno"} << "," << QStringList()
                                        << "Verifique se tem virgula no fim da pesquisa!";
    QTest::newRow("an empty item") << false << QStringList{"Pr. Abel", "", "Pr. Bruno"} << "" << QStringList()
                                   << "Verifique se tem virgula no fim da pesquisa!";
}

void TestLabels::pastorCodeList()
{
    QFETCH(bool, inactive);
    QFETCH(QStringList, codes);
    QFETCH(QString, suffix);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    auto* form = new reports::TFEtiqPastor(*m_dm);
    m_form.reset(form);
    QVERIFY(showActive(*form));
    QCOMPARE(form->windowTitle(), QStringLiteral("Etiqeta Pastoral"));
    if (inactive)
        click("inativosRadio");
    // Builds the typed text from the pastors' ids. For example, Abel and Bruno with the "," suffix
    // type "<Abel's id>,<Bruno's id>,".
    QStringList list;
    for (const QString& name : codes)
        list.append(name.isEmpty() ? QString() : QString::number(m_pastor[name]));
    auto* entry = require<QLineEdit>(form, "codigosEdit");
    entry->setFocus();
    typeText(entry, list.join(u',') + suffix);
    click("pesquisaButton");
    QCOMPARE(names(form), expected);
    // Each row expects at most one message, and only in the refused cases.
    QCOMPARE(m_dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QTRY_COMPARE(form->focusWidget(), entry);

    // Entering the entry again or changing the status closes the selection.
    if (!expected.isEmpty()) {
        // Only checked when the search found rows, because an empty grid would pass without
        // anything being cleared.
        click(inactive ? "ativosRadio" : "inativosRadio");
        QCOMPARE(names(form), QStringList());
    }
}

void TestLabels::pastorEntryTakesDigitsAndCommasOnly()
{
    auto* form = new reports::TFEtiqPastor(*m_dm);
    m_form.reset(form);
    QVERIFY(showActive(*form));
    auto* entry = require<QLineEdit>(form, "codigosEdit");
    QCOMPARE(entry->toolTip(), QStringLiteral("Ex: 1,2,3"));
    entry->setFocus();
    // Only digits and commas are kept: from "1a; 3,x7 or 1=1" the filter keeps 1, 3, the comma, 7,
    // 1 and 1, giving "13,711".
    typeText(entry, QStringLiteral("1a; 3,x7 or 1=1"));
    QCOMPARE(entry->text(), QStringLiteral("13,711"));
    QVERIFY(reports::TFEtiqPastor::parseCodes(QStringLiteral("1,3,7")) == (QList<int>{1, 3, 7}));
    // A leading or trailing comma yields a result that tests false rather than a list of codes.
    QVERIFY(!reports::TFEtiqPastor::parseCodes(QStringLiteral("1,3,")));
    QVERIFY(!reports::TFEtiqPastor::parseCodes(QStringLiteral(",1")));
}

void TestLabels::pastorPrintsTheShownOneOrAll()
{
    auto* form = new reports::TFEtiqPastor(*m_dm);
    m_form.reset(form);
    QVERIFY(showActive(*form));
    // Printing before any search is refused with a message instead of opening a preview.
    click("imprimirButton");
    QCOMPARE(m_dialogs.texts(), QStringList{"Não há registros para impressão"});
    click("pesquisaButton");
    form->pastores().next();
    QCOMPARE(form->codesToPrint(), QList<int>{m_pastor["Pr. Bruno"]});
    click("todosRadio");
    QCOMPARE(form->codesToPrint(),
             (QList<int>{m_pastor["Pr. Abel"], m_pastor["Pr. Bruno"], m_pastor["Pr. Davi"], m_pastor["Pr. Elias"]}));
    // The watch must exist before the click, because the preview is modal and the click does not
    // return until it closes. The callback checks the four labels fit one page and then closes the
    // preview.
    const auto watch = onModal<report::ReportPreview>([](report::ReportPreview& p) {
        QCOMPARE(p.pageCount(), 1);
        p.reject();
    });
    click("imprimirButton");
}

void TestLabels::settingsSaveEnabling()
{
    // Stored values are loaded when the form opens, so they are set before the form is built.
    setCalibration(1.5, 2, 0.75, 96);
    auto* form = new reports::TFEtiqConfig(*m_dm);
    m_form.reset(form);
    QVERIFY(showActive(*form));
    QCOMPARE(form->windowTitle(), QStringLiteral("Configuração de Etiquetas"));
    auto* salvar = require<QPushButton>(form, "salvarButton");
    // Save starts disabled and only turns on once a shown value differs from the stored one.
    QVERIFY(!salvar->isEnabled());
    auto* altura = require<QDoubleSpinBox>(form, "etiqAlturaSpin");
    QCOMPARE(altura->value(), 96.0);
    QCOMPARE(altura->minimum(), 86.0);
    QCOMPARE(altura->maximum(), 100.0);
    for (const char* name : {"etiqLeftSpin", "etiqTopSpin", "etiqAlturaSpin", "etiqEpacoSpin"})
        QCOMPARE(require<QDoubleSpinBox>(form, name)->singleStep(), 0.25);
    QCOMPARE(require<QDoubleSpinBox>(form, "etiqLeftSpin")->maximum(), 50.0);

    altura->setFocus();
    // One step of 0.25 moves the height from 96 to 96.25, which marks the form as changed.
    QTest::keyClick(altura, Qt::Key_Up);
    QCOMPARE(altura->value(), 96.25);
    QVERIFY(salvar->isEnabled());
    click("salvarButton");
    QVERIFY(!salvar->isEnabled());
    // Saving writes every shown value, so the left value stays at its loaded 1.5 next to the new
    // height.
    QCOMPARE(datastore::labelCalibration(m_installation->db()).heightPercent, 96.25);
    QCOMPARE(datastore::labelCalibration(m_installation->db()).left, 1.5);
    form->reject(); // nothing pending: no question
    QCOMPARE(m_dialogs.texts(), QStringList());
}

void TestLabels::settingsClosingQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<double>("stored");
    // With No, top reads back as 0.0, which is the value when nothing was ever stored.
    QTest::newRow("Yes saves first") << true << 12.25;
    QTest::newRow("No keeps the stored value") << false << 0.0;
}

void TestLabels::settingsClosingQuestion()
{
    QFETCH(bool, yes);
    QFETCH(double, stored);
    auto* form = new reports::TFEtiqConfig(*m_dm);
    m_form.reset(form);
    QVERIFY(showActive(*form));
    // Never set: the height shows 100 %, which is what an unset value means.
    QCOMPARE(require<QDoubleSpinBox>(form, "etiqAlturaSpin")->value(), 100.0);
    // Any change makes closing ask whether to save, so the answer is queued before Escape is
    // pressed.
    require<QDoubleSpinBox>(form, "etiqTopSpin")->setValue(12.25);
    m_dialogs.queueAnswer(yes);
    QTest::keyClick(form, Qt::Key_Escape);
    // Escape closes the dialog in both rows; the answer only decides whether the pending values
    // are stored first.
    QVERIFY(!form->isVisible());
    QCOMPARE(m_dialogs.texts(), QStringList{"Você fez alterações no posicionamento das etiquetas!\nDeseja Salvar?"});
    QCOMPARE(datastore::labelCalibration(m_installation->db()).top, stored);
}

void TestLabels::settingsTestPageShowsTheValuesShown()
{
    auto* form = new reports::TFEtiqConfig(*m_dm);
    m_form.reset(form);
    QVERIFY(showActive(*form));
    require<QDoubleSpinBox>(form, "etiqLeftSpin")->setValue(3.25);
    require<QDoubleSpinBox>(form, "etiqEpacoSpin")->setValue(2);
    // shown() reports the values in the spin boxes, not the stored ones, and the test page is
    // rendered from them.
    QCOMPARE(form->shown().left, 3.25);
    QCOMPARE(form->shown().columnGap, 2.0);
    const auto watch = onModal<report::ReportPreview>([](report::ReportPreview& p) {
        QCOMPARE(p.pageCount(), 1);
        p.reject();
    });
    click("testeButton");
    // Looking is no saving: the change is still pending.
    QVERIFY(require<QPushButton>(form, "salvarButton")->isEnabled());
    // The change is still pending, so closing asks the save question; answering No keeps cleanup's
    // unanswered-question check clean.
    m_dialogs.queueAnswer(false);
    form->reject();
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
