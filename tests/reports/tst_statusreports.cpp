/*
 * Exercises three report screens on one installation: the last-change listing, the
 * member-situation listing and the ministry listing with its labels. init builds the test
 * installation, the ReportRegister and a data module set to Betel, in that order; open<F> replaces
 * the current form with a fresh one of type F and shows it. Each test drives a screen by clicks
 * and combo choices, then checks the grid's name column, the counter label and the recorded
 * message texts, and for printed reports the page size, whole texts on the first page and the
 * order of member names.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "ReportRegister.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/TFPrintMinisterio.h"
#include "reports/TFRAlteracao.h"
#include "reports/TFRSituacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

// Reads column col of the membrosGrid model row by row; column 1 holds the names, and
// situationRadiosAndClicks reads column 2 for the situation.
QStringList column(const QDialog* form, int col = 1)
{
    const QAbstractItemModel* model = require<ui::DbGrid>(form, "membrosGrid")->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, col).data().toString());
    return out;
}

// Pr. Jonas is not in this list, so people() skips him wherever he is printed.
const QStringList kPeople{"Ana 1905", "Bia 2005", "Caio 2006", "Duda sem data", "Eva 2010", "Fábio Sião"};

// Returns the known member names in the order the document lays them out, dropping every other
// text.
QStringList people(const report::RenderedDocument& doc)
{
    QStringList out;
    for (const reporttest::Placed& p : reporttest::texts(doc))
        if (kPeople.contains(p.text))
            out.append(p.text);
    return out;
}

} // namespace

class TestStatusReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void lastChange_data();
    void lastChange();
    void lastChangeReport();
    void situationRadiosAndClicks();
    void situationReportLayouts_data();
    void situationReportLayouts();
    void situationRefusesAnEmptyPrint();
    void ministryConditions_data();
    void ministryConditions();
    void ministryNeedsACongregation();
    void ministryReportAndLabels();

private:
    template <class F> F* open()
    {
        // The new form exists beside the old one until reset deletes the old; m_form owns it even
        // when it cannot be shown and null is returned.
        auto* form = new F(*m_dm);
        m_form.reset(form);
        return showActive(*form) ? form : nullptr;
    }
    // As a click does; not through mouse events, which right after a click on the grid may read as a double click.
    void click(const char* name) { require<QAbstractButton>(m_form.get(), name)->click(); }
    bool checked(const char* name) const { return require<QAbstractButton>(m_form.get(), name)->isChecked(); }

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<ReportRegister> m_register;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<QDialog> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
};

void TestStatusReports::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_register = std::make_unique<ReportRegister>(m_installation->db());
    m_dm = std::make_unique<forms::TDm>(m_installation->db());
    QVERIFY(m_dm->setCurrentCongregation(m_register->reg2["Betel"]));
}

void TestStatusReports::cleanup()
{
    // Unanswered questions are reported before teardown; the rest goes in reverse of init, the
    // form first since it was built on m_dm.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_register.reset();
    m_installation.reset();
}

void TestStatusReports::lastChange_data()
{
    QTest::addColumn<QString>("kind"); // empty: none chosen
    QTest::addColumn<bool>("allKinds");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");
    // Rows with no messages expect a filled grid and no dialog; "no kind" expects an empty grid
    // and a single message about the kind.
    QTest::newRow("one kind") << "Ativo" << false << QStringList{"Ana 1905", "Caio 2006"} << QStringList();
    QTest::newRow("removed") << "Inativo" << false << QStringList{"Bia 2005"} << QStringList();
    QTest::newRow("every kind") << "" << true
                                << QStringList{"Ana 1905", "Bia 2005", "Caio 2006", "Duda sem data", "Eva 2010"}
                                << QStringList();
    QTest::newRow("no kind") << "" << false << QStringList() << QStringList{"Que Cadastro deseja pesquisar?"};
}

void TestStatusReports::lastChange()
{
    QFETCH(QString, kind);
    QFETCH(bool, allKinds);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);
    auto* form = open<reports::TFRAlteracao>();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Relatório Última Alteracao"));
    auto* membro = require<QComboBox>(form, "membroCombo");
    // Nothing is chosen for an empty kind; the combo opens with no kind, which is what the "no
    // kind" row relies on.
    if (!kind.isEmpty())
        chooseText(membro, kind);
    require<QCheckBox>(form, "todosMembrosCheck")->setChecked(allKinds);
    // The kind combo is disabled exactly when all kinds are ticked.
    QCOMPARE(membro->isEnabled(), !allKinds);
    click("pesquisarButton");
    QCOMPARE(column(form), expected);
    QCOMPARE(m_dialogs.texts(), messages);
    // The counter is set even on the refused search, where it reads 0.
    QCOMPARE(require<QLabel>(form, "contadorLabel")->text(), QStringLiteral("%1  Registros").arg(expected.size()));
}

void TestStatusReports::lastChangeReport()
{
    auto* form = open<reports::TFRAlteracao>();
    QVERIFY(form);
    // Congregation is checked before kind: neither is set here, yet only the congregation message
    // appears.
    require<QComboBox>(form, "igrejaCombo")->setCurrentIndex(-1);
    click("pesquisarButton");
    QCOMPARE(m_dialogs.texts(), QStringList{"Qual Igreja que deseja pesquisar?"});

    // The first form is destroyed before the second one is built.
    m_form.reset();
    form = open<reports::TFRAlteracao>();
    QVERIFY(form);
    require<QCheckBox>(form, "todosMembrosCheck")->setChecked(true);
    click("pesquisarButton");
    const report::RenderedDocument doc = form->reportDocument();
    QCOMPARE(doc.pages.size(), 1);
    // Legal paper, 355.6 mm high.
    QVERIFY(qAbs(doc.pageSizeMm().height() - 355.6) < 0.1);
    const QStringList page = doc.pageTexts(0);
    // Each string must equal one whole item on the first page.
    for (const char* t : {"Secretaria de Igrejas - Listagem de Membros / Última Alteração", "Membro: Todos", "Betel",
                          "Registros: 5", "Página: 1", "31/12/1905", "15/06/2005"})
        QVERIFY2(page.contains(QString::fromUtf8(t)), t);
    // QStringList::count matches whole items only, so the title containing "Última Alteração" does
    // not count toward the two.
    QCOMPARE(page.count(QStringLiteral("Alteração")), 2);
    QCOMPARE(people(doc), (QStringList{"Ana 1905", "Bia 2005", "Caio 2006", "Duda sem data", "Eva 2010"}));
}

void TestStatusReports::situationRadiosAndClicks()
{
    auto* form = open<reports::TFRSituacao>();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Relatório - Situação do Membro"));
    // At opening the grid lists four Betel members, without Eva 2010, and the counter uses the
    // singular "Registro".
    QCOMPARE(column(form), (QStringList{"Ana 1905", "Bia 2005", "Caio 2006", "Duda sem data"}));
    QCOMPARE(require<QLabel>(form, "contadorLabel")->text(), QStringLiteral("4  Registro"));
    click("indefinidosRadio");
    // indefinidosRadio narrows the list to Bia 2005, and only that button is checked.
    QCOMPARE(column(form), QStringList{"Bia 2005"});
    QVERIFY(checked("indefinidosRadio") && !checked("todosRadio"));

    // A click in the situations list selects that situation and clears both buttons.
    auto* grid = require<ui::DbGrid>(form, "situacoesGrid");
    // locate moves the situations data set to the "Disciplinado" row, so recNo gives the grid row
    // whose centre is clicked.
    QVERIFY(form->situacoes().locate(QStringLiteral("Situacao"), QStringLiteral("Disciplinado")));
    grid->setFocus();
    const QModelIndex cell = grid->model()->index(form->situacoes().recNo(), 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(column(form), QStringList{"Caio 2006"});
    QVERIFY(!checked("indefinidosRadio") && !checked("todosRadio"));
    QCOMPARE(column(form, 2), QStringList{"Disciplinado"});

    click("todosRadio");
    // The all button brings back the four members listed at opening.
    QCOMPARE(column(form).size(), 4);
}

void TestStatusReports::situationReportLayouts_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("situationColumn");
    QTest::addColumn<QStringList>("listed");
    // The two buttons print a Situação column; a single situation names itself in the heading and
    // prints no such column.
    QTest::newRow("Todos") << "todosRadio"
                           << "Situação: Todos" << true
                           << QStringList{"Ana 1905", "Bia 2005", "Caio 2006", "Duda sem data"};
    QTest::newRow("?? Indefinidos") << "indefinidosRadio"
                                    << "Situação: ?? Indefindos" << true << QStringList{"Bia 2005"};
    QTest::newRow("one situation") << "Ativo na fé"
                                   << "Situação: Ativo na fé" << false << QStringList{"Ana 1905", "Duda sem data"};
}

void TestStatusReports::situationReportLayouts()
{
    QFETCH(QString, choice);
    QFETCH(QString, heading);
    QFETCH(bool, situationColumn);
    QFETCH(QStringList, listed);
    auto* form = open<reports::TFRSituacao>();
    QVERIFY(form);
    // A choice ending in "Radio" is a button name; any other choice is a situation name, selected
    // with locate and then situationClicked.
    if (choice.endsWith(QStringLiteral("Radio"))) {
        click(qPrintable(choice));
    } else {
        QVERIFY(form->situacoes().locate(QStringLiteral("Situacao"), choice));
        form->situationClicked();
    }
    const report::RenderedDocument doc = form->reportDocument();
    QVERIFY(qAbs(doc.pageSizeMm().height() - 297) < 0.1); // A4
    const QStringList page = doc.pageTexts(0);
    // On failure the message lists every text on the page.
    QVERIFY2(page.contains(heading), qPrintable(page.join(u'|')));
    QVERIFY(page.contains(QStringLiteral("Secretaria de Igrejas - Situação de Membros")));
    for (const char* caption : {"Registro", "Nome", "Fone", "Celular", "Endereço"})
        QVERIFY2(page.contains(QString::fromUtf8(caption)), caption);
    QCOMPARE(page.contains(QStringLiteral("Situação")), situationColumn);
    QCOMPARE(people(doc), listed);
}

void TestStatusReports::situationRefusesAnEmptyPrint()
{
    // The empty filter clears CdSitu on every member before the form opens, so the grid opens
    // empty.
    m_installation->db().update(QStringLiteral("TbCad"), {}, {{"CdSitu", QVariant()}});
    auto* form = open<reports::TFRSituacao>();
    QVERIFY(form);
    QCOMPARE(column(form), QStringList());
    // The report button refuses the empty grid with a message instead of a preview.
    click("relatorioButton");
    QCOMPARE(m_dialogs.texts(), QStringList{"Não há registros para impressão!"});
}

void TestStatusReports::ministryConditions_data()
{
    QTest::addColumn<bool>("todas");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("ministerio");
    const QStringList betel{"Ana 1905", "Bia 2005", "Caio 2006", "Duda sem data", "Eva 2010"};
    // At opening the ministry screen lists all five Betel members with no ministry chosen; ticking
    // all congregations empties the grid until a button or ministry is chosen.
    QTest::newRow("opening") << false << "" << betel << "";
    QTest::newRow("ticking Todas Igrejas") << true << "" << QStringList() << "";
    // With all congregations ticked each list gains members of other congregations; Caio 2006 and
    // Duda sem data appear only in the opening list.
    QTest::newRow("Todos, all") << true << "todosRadio" << QStringList{"Ana 1905", "Bia 2005", "Eva 2010", "Fábio Sião"}
                                << "Todos";
    QTest::newRow("Todos, one") << false << "todosRadio" << QStringList{"Ana 1905", "Bia 2005", "Eva 2010"} << "Todos";
    QTest::newRow("Indefinidos, all") << true << "indefinidosRadio" << QStringList{"Bia 2005", "Pr. Jonas"}
                                      << "Indefinidos ??";
    QTest::newRow("Indefinidos, one") << false << "indefinidosRadio" << QStringList{"Bia 2005"} << "Indefinidos ??";
    QTest::newRow("ministry, all") << true << "Louvor" << QStringList{"Ana 1905", "Eva 2010", "Fábio Sião"} << "Louvor";
    QTest::newRow("ministry, one") << false << "Louvor" << QStringList{"Ana 1905", "Eva 2010"} << "Louvor";
    QTest::newRow("then a congregation") << false << "Sião" << QStringList{"Fábio Sião"} << "Todos";
}

void TestStatusReports::ministryConditions()
{
    QFETCH(bool, todas);
    QFETCH(QString, action);
    QFETCH(QStringList, expected);
    QFETCH(QString, ministerio);
    auto* form = open<reports::TFPrintMinisterio>();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Relatório por Ministérios"));
    if (todas)
        require<QCheckBox>(form, "todasIgrejasCheck")->setChecked(true);
    // action names a radio button, the congregation "Sião" or a ministry; the last two are chosen
    // after clicking the all button, and an empty action changes nothing.
    if (action.endsWith(QStringLiteral("Radio"))) {
        click(qPrintable(action));
        QVERIFY(checked(qPrintable(action)));
    } else if (action == QStringLiteral("Sião")) {
        click("todosRadio");
        chooseText(require<QComboBox>(form, "igrejaCombo"), action);
        QVERIFY(!checked("todosRadio") && !checked("indefinidosRadio"));
    } else if (!action.isEmpty()) {
        click("todosRadio");
        chooseText(require<QComboBox>(form, "ministerioCombo"), action);
    }
    QCOMPARE(column(form), expected);
    QCOMPARE(form->ministerio(), ministerio);
    QCOMPARE(require<QLabel>(form, "contadorLabel")->text(), QStringLiteral("%1  Registros").arg(expected.size()));
    // None of these paths may show a message.
    QCOMPARE(m_dialogs.texts(), QStringList());
}

void TestStatusReports::ministryNeedsACongregation()
{
    auto* form = open<reports::TFPrintMinisterio>();
    QVERIFY(form);
    // With no congregation, both the button and the ministry choice are refused, each with its own
    // message.
    require<QComboBox>(form, "igrejaCombo")->setCurrentIndex(-1);
    click("indefinidosRadio");
    chooseText(require<QComboBox>(form, "ministerioCombo"), QStringLiteral("Jovens"));
    QCOMPARE(m_dialogs.texts(), (QStringList{"Escolha a Igreja para consulta!", "Escolha a Igreja para consulta!"}));
    QVERIFY(!checked("indefinidosRadio"));
    QCOMPARE(column(form).size(), 5); // the previous selection stays
    // ministerio() stays empty because neither choice was accepted.
    QCOMPARE(form->ministerio(), QString());
}

void TestStatusReports::ministryReportAndLabels()
{
    auto* form = open<reports::TFPrintMinisterio>();
    QVERIFY(form);
    // All congregations with nothing chosen leaves the grid empty, so both the report button and
    // the label button refuse.
    require<QCheckBox>(form, "todasIgrejasCheck")->setChecked(true);
    click("relatoriosButton");
    click("etiquetasButton");
    QCOMPARE(m_dialogs.texts(), (QStringList{"Não há registros para impressão", "Não há registros para impressão"}));

    // A ministry chosen while all congregations stay ticked lists its members from every
    // congregation.
    chooseText(require<QComboBox>(form, "ministerioCombo"), QStringLiteral("Louvor"));
    const report::RenderedDocument doc = form->reportDocument();
    QVERIFY(qAbs(doc.pageSizeMm().height() - 279.4) < 0.1); // Letter
    const QStringList page = doc.pageTexts(0);
    for (const char* t : {"Secretaria de igrejas - Listagem de Membros / Ministérios", "Ministério: Louvor",
                          "Todas Igrejas", "Todos Distritos", "Cargo", "Telefone", "Registros: 3"})
        QVERIFY2(page.contains(QString::fromUtf8(t)), t);
    // Only whole items count, so "Ministério: Louvor" is not one of the three.
    QCOMPARE(page.count(QStringLiteral("Louvor")), 3);
    QCOMPARE(people(doc), (QStringList{"Ana 1905", "Eva 2010", "Fábio Sião"}));

    // The label document holds the same three members in the same order as the report.
    const report::RenderedDocument labels = form->labelDocument();
    QCOMPARE(people(labels), (QStringList{"Ana 1905", "Eva 2010", "Fábio Sião"}));
    const auto watch = onModal<report::ReportPreview>([](report::ReportPreview& p) { p.reject(); });
    // The watcher rejects the preview the label button opens, so the click returns; watch stays
    // alive until the end of the test.
    click("etiquetasButton");
}

QTEST_MAIN(TestStatusReports)
#include "tst_statusreports.moc"
