/*
 * Checks the period filter screen in its three kinds, admissions, removals and changes: the date
 * bounds it applies, the all-congregations switch, its refusals and the report it prints. Every
 * test starts from a test installation with scripted dialogs and a fixed clock, a ReportRegister
 * over its database, and a data module whose current congregation is Betel. Tests type dates as
 * digits into the masked date boxes, click the filter button and read the grid's name column, then
 * compare the member names found in the rendered report.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "ReportRegister.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/PeriodFilterScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using reports::PeriodFilterScreen;

namespace {

// Reads one column of every row, top to bottom, so a comparison also checks the grid's order.
QStringList names(const QAbstractItemModel* model, int column)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, column).data().toString());
    return out;
}

// Keeps only rendered texts that are known member names, in the order reporttest::texts gives
// them, so headings and dates drop out and the result shows who was printed and in what order.
QStringList memberTexts(const report::RenderedDocument& doc, const QStringList& known)
{
    QStringList out;
    for (const reporttest::Placed& p : reporttest::texts(doc))
        if (known.contains(p.text))
            out.append(p.text);
    return out;
}

// Pr. Jonas is not in this list, so memberTexts skips him even where he is printed.
const QStringList kAll{"Ana 1905", "Bia 2005", "Caio 2006", "Duda sem data", "Eva 2010", "Fábio Sião"};

} // namespace

class TestPeriods : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void bounds_data();
    void bounds();
    void refusesWithoutCongregation();
    void reportIsLegalInTwoColumnsWithThePeriodAsTyped();
    void printRefusesAnEmptySelection();

private:
    void open(const PeriodFilterScreen::Kind& kind);
    void typeDate(const char* box, const QString& digits);
    void click(const char* button) { QTest::mouseClick(require<QPushButton>(m_form.get(), button), Qt::LeftButton); }
    QStringList listed() const { return names(require<ui::DbGrid>(m_form.get(), "membrosGrid")->model(), 1); }

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<ReportRegister> m_register;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<QDialog> m_form;
    // Records the text of every message the screen shows; cleanup fails the test if a question got
    // no scripted answer.
    ui::ScriptedDialogs m_dialogs;
    // Fixed so the date and time printed in the report are known in advance.
    os::FixedClock m_clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
};

void TestPeriods::init()
{
    // The register and the data module both use the installation's database, so it must exist
    // first.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_register = std::make_unique<ReportRegister>(m_installation->db());
    m_dm = std::make_unique<forms::TDm>(m_installation->db());
    QVERIFY(m_dm->setCurrentCongregation(m_register->reg2["Betel"]));
}

void TestPeriods::cleanup()
{
    // Checked before teardown, so a question asked without a scripted answer fails the test that
    // caused it.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Objects go in reverse order of creation, the form first since it was built on m_dm.
    m_form.reset();
    m_dm.reset();
    m_register.reset();
    m_installation.reset();
}

void TestPeriods::open(const PeriodFilterScreen::Kind& kind)
{
    m_form = std::make_unique<PeriodFilterScreen>(*m_dm, kind);
    QVERIFY(showActive(*m_form));
}

void TestPeriods::typeDate(const char* box, const QString& digits)
{
    // Focusing and selecting all makes the typed digits replace whatever the mask already holds.
    ui::MaskLineEdit* edit = require<ui::DbDateEdit>(m_form.get(), box)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    typeText(edit, digits);
}

void TestPeriods::bounds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("todas");
    QTest::addColumn<QStringList>("expected");
    const QStringList betel{"Ana 1905", "Bia 2005", "Caio 2006", "Duda sem data", "Eva 2010"};
    // Dates are typed as ddmmyyyy digits. The "both" row has bounds one day apart and still lists
    // two members, so each bound includes its own day; "Duda sem data" drops out as soon as either
    // bound is set.
    QTest::newRow("start only") << "adm"
                                << "01012006"
                                << "" << false << QStringList{"Caio 2006", "Eva 2010"};
    QTest::newRow("end only") << "adm"
                              << ""
                              << "31122005" << false << QStringList{"Ana 1905", "Bia 2005"};
    QTest::newRow("both") << "adm"
                          << "31122005"
                          << "01012006" << false << QStringList{"Bia 2005", "Caio 2006"};
    // With a two-digit year 1905 and 2005 would read the same, and "12/31/05" would sort before "01/01/06".
    QTest::newRow("31/12/2005 keeps 1905 and 2006 apart")
        << "adm"
        << "31122005"
        << "" << false << QStringList{"Bia 2005", "Caio 2006", "Eva 2010"};
    // 31/02 is not a date, so the start box adds no bound and the whole congregation is listed.
    QTest::newRow("an impossible date adds no bound") << "adm"
                                                      << "31022006"
                                                      << "" << false << betel;
    QTest::newRow("no bound, every kind") << "adm"
                                          << ""
                                          << "" << false << betel;
    // Ticking all congregations adds members of other congregations, Fábio Sião and Pr. Jonas.
    QTest::newRow("all congregations") << "adm"
                                       << ""
                                       << "" << true << QStringList(kAll + QStringList{"Pr. Jonas"});
    // Removal and change kinds filter on their own date field, so the same end bound that keeps
    // Ana and Bia for admissions keeps only Bia here.
    QTest::newRow("removal date") << "exc"
                                  << ""
                                  << "31122005" << false << QStringList{"Bia 2005"};
    QTest::newRow("removal, all congregations") << "exc"
                                                << ""
                                                << "31122005" << true << QStringList{"Bia 2005", "Fábio Sião"};
    QTest::newRow("change date") << "alt"
                                 << "01062005"
                                 << "31122005" << false << QStringList{"Bia 2005"};
}

void TestPeriods::bounds()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, todas);
    QFETCH(QStringList, expected);
    // Any kind other than "adm" or "exc" maps to the changes kind.
    const PeriodFilterScreen::Kind& k = kind == "adm"   ? PeriodFilterScreen::admissoes()
                                        : kind == "exc" ? PeriodFilterScreen::remocoes()
                                                        : PeriodFilterScreen::alteracoes();
    open(k);
    QCOMPARE(m_form->windowTitle(), k.windowTitle);
    // Print stays disabled until a filter has run.
    QVERIFY(!require<QPushButton>(m_form.get(), "printButton")->isEnabled());
    if (todas) {
        require<QCheckBox>(m_form.get(), "todasIgrejasCheck")->setChecked(true);
        QVERIFY(!require<QComboBox>(m_form.get(), "igrejaCombo")->isEnabled());
    }
    typeDate("dataInicioEdit", from);
    typeDate("dataFinalEdit", to);
    click("filtrarButton");
    QCOMPARE(listed(), expected);
    // The counter text has two spaces between the number and the word.
    QCOMPARE(require<QLabel>(m_form.get(), "contadorLabel")->text(),
             QStringLiteral("%1  Registros").arg(expected.size()));
    QVERIFY(require<QPushButton>(m_form.get(), "printButton")->isEnabled());

    // Clearing "Todas Igrejas" brings the restriction back on the same period.
    if (todas) {
        require<QCheckBox>(m_form.get(), "todasIgrejasCheck")->setChecked(false);
        // No click on the filter button here: unticking refilters by itself.
        QVERIFY(!listed().contains("Fábio Sião"));
        QVERIFY(require<QComboBox>(m_form.get(), "igrejaCombo")->isEnabled());
    }
}

void TestPeriods::refusesWithoutCongregation()
{
    open(PeriodFilterScreen::admissoes());
    auto* combo = require<QComboBox>(m_form.get(), "igrejaCombo");
    // Index -1 leaves the combo with no congregation chosen.
    combo->setCurrentIndex(-1);
    click("filtrarButton");
    QCOMPARE(m_dialogs.texts(), QStringList{"Qual igreja deseja pesquisar?"});
    QVERIFY(!require<QPushButton>(m_form.get(), "printButton")->isEnabled());
}

void TestPeriods::reportIsLegalInTwoColumnsWithThePeriodAsTyped()
{
    open(PeriodFilterScreen::admissoes());
    typeDate("dataInicioEdit", "31122005");
    click("filtrarButton");
    auto* screen = static_cast<PeriodFilterScreen*>(m_form.get());
    const report::RenderedDocument doc = screen->reportDocument();
    QCOMPARE(doc.pages.size(), 1);
    QVERIFY(qAbs(doc.pageSizeMm().height() - 355.6) < 0.1); // Legal
    const QStringList page = doc.pageTexts(0);
    // Each string must equal one whole item on the page; the period line ends after "até" because
    // no end date was typed, and the time comes from the fixed clock.
    for (const QString& t : {QStringLiteral("Secretaria de igrejas - Listagem de Membros / Admissão"),
                             QStringLiteral("Período: 31/12/2005  até  "), QStringLiteral("Betel"),
                             QStringLiteral("Campo Norte"), QStringLiteral("Pr. Jonas"), QStringLiteral("Registros: 3"),
                             QStringLiteral("15/03/2026 10:00:00"), QStringLiteral("Página: 1"),
                             QStringLiteral("31/12/2005"), QStringLiteral("01/01/2006"), QStringLiteral("05/05/2010")})
        QVERIFY2(page.contains(t), qPrintable(t));
    QCOMPARE(page.count(QStringLiteral("Codigo")), 2); // each side has its captions
    QCOMPARE(page.count(QStringLiteral("Admissão")), 2);
    // The three members admitted from that day on, in the order printed.
    QCOMPARE(memberTexts(doc, kAll), (QStringList{"Bia 2005", "Caio 2006", "Eva 2010"}));

    // The button previews the same document.
    const auto watch = onModal<report::ReportPreview>([](report::ReportPreview& p) {
        QCOMPARE(p.pageCount(), 1);
        p.reject();
    });
    // The watcher set up above answers the modal preview: it checks the page count and rejects the
    // dialog so this click returns, which is why watch must stay alive until here.
    click("printButton");
}

void TestPeriods::printRefusesAnEmptySelection()
{
    open(PeriodFilterScreen::remocoes());
    // A start date beyond every stored removal date leaves the grid empty.
    typeDate("dataInicioEdit", "01012030");
    click("filtrarButton");
    QCOMPARE(listed(), QStringList());
    // Print can still be clicked after an empty filter, and it answers with a message instead of a
    // preview.
    click("printButton");
    QCOMPARE(m_dialogs.texts(), QStringList{"Não há registros para impressão"});
}

QTEST_MAIN(TestPeriods)
#include "tst_periods.moc"
