/*
 * Tests the ministries form, which has two panes: ministries from TbMinis1 and their functions
 * from TbMinis2, linked by `CdMinis1`. Each pane has a navigator, a grid and an edit box, named by
 * a pane prefix. `init` seeds Jovens with Líder and Louvor with Regente and Músico. The form opens
 * on Jovens and lists a ministry's functions by name. Tests click navigator buttons, type into the
 * boxes, and check table states, database counts and the scripted dialog transcript. `cleanup`
 * fails on unanswered questions and then destroys the form, data module and installation.
 */
#include "FormTesting.h"
#include "TestInstallation.h"
#include "churches/TFCadMinist.h"
#include "forms/TDm.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QToolButton>
#include <QtTest>

#include <memory>

using Button = ui::DbNavigator::Button;
using State = db::DataSet::State;

class TestMinistries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void captionButtonsAndHints_data();
    void captionButtonsAndHints();
    void functionsFollowTheMinistry();
    void newFunctionTakesTheMinistryCode();
    void newRowPutsTheCursorInItsBox_data();
    void newRowPutsTheCursorInItsBox();
    void paneBeingEditedLocksTheOther_data();
    void paneBeingEditedLocksTheOther();
    void requiredTextsAreRefused_data();
    void requiredTextsAreRefused();
    void functionWithoutAMinistryIsRefused();
    void gridDeletesFromEitherPane_data();
    void gridDeletesFromEitherPane();

private:
    // Prefix of the pane's widget names; for example, `pane(false) + "Grid"` is
    // "subMinisterioGrid".
    QString pane(bool ministry) const { return ministry ? "ministerio" : "subMinisterio"; }
    ui::DbNavigator* nav(bool ministry) const
    {
        return require<ui::DbNavigator>(m_form.get(), pane(ministry) + "Navigator");
    }
    ui::DbGrid* grid(bool ministry) const { return require<ui::DbGrid>(m_form.get(), pane(ministry) + "Grid"); }
    ui::DbEdit* box(bool ministry) const { return require<ui::DbEdit>(m_form.get(), pane(ministry) + "Edit"); }
    // Clicks the real tool button, so whatever the form does on a user click runs too.
    void press(bool ministry, Button b) { nav(ministry)->button(b)->click(); }
    QStringList functionNames() const;
    void openForm();

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<churches::TFCadMinist> m_form;
    ui::ScriptedDialogs m_dialogs;
    // Keys returned by the inserts, used as `CdMinis1` of the seeded functions and in the database
    // checks.
    qint64 m_louvor = 0;
    qint64 m_jovens = 0;
};

void TestMinistries::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    m_dm = std::make_unique<forms::TDm>(*m_db);

    // Jovens is inserted before Louvor. The tests rely on Jovens being first and Louvor last.
    m_jovens = m_db->insert("TbMinis1", {{"Ministerio", "Jovens"}});
    m_louvor = m_db->insert("TbMinis1", {{"Ministerio", "Louvor"}});
    m_db->insert("TbMinis2", {{"CdMinis1", m_louvor}, {"SubMinisterio", "Regente"}});
    m_db->insert("TbMinis2", {{"CdMinis1", m_louvor}, {"SubMinisterio", "Músico"}});
    m_db->insert("TbMinis2", {{"CdMinis1", m_jovens}, {"SubMinisterio", "Líder"}});
}

void TestMinistries::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

void TestMinistries::openForm()
{
    m_form = std::make_unique<churches::TFCadMinist>(*m_dm);
    m_form->show();
}

// Reads the function table in its own row order, which holds only the current ministry's
// functions.
QStringList TestMinistries::functionNames() const
{
    QStringList names;
    db::Table& f = m_form->functions();
    for (int row = 0; row < f.recordCount(); ++row)
        names << f.valueAt(row, "SubMinisterio").toString();
    return names;
}

void TestMinistries::captionButtonsAndHints_data()
{
    QTest::addColumn<bool>("ministry");
    QTest::addColumn<QString>("column");
    QTest::newRow("ministries") << true << "Ministerio";
    QTest::newRow("functions") << false << "SubMinisterio";
}

// The same eight buttons must be shown in each pane, and the tooltips are collected in
// `allButtons()` order. `isVisibleTo` is judged relative to the form, so hidden buttons are told
// apart from the visible ones.
void TestMinistries::captionButtonsAndHints()
{
    QFETCH(bool, ministry);
    QFETCH(QString, column);
    openForm();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Cadastros - Ministérios"));

    const QList<Button> expected{Button::First,  Button::Prior, Button::Next, Button::Last,
                                 Button::Insert, Button::Edit,  Button::Post, Button::Cancel};
    QStringList hints;
    for (Button b : ui::DbNavigator::allButtons()) {
        QToolButton* tb = nav(ministry)->button(b);
        QCOMPARE(tb->isVisibleTo(m_form.get()), expected.contains(b));
        if (expected.contains(b))
            hints << tb->toolTip();
    }
    QCOMPARE(hints, (QStringList{"Inicio", "Voltar", "Avançar", "Final", "Novo", "Alterar", "Salvar", "Cancelar"}));

    // Each grid shows one column, and the box edits that same field.
    QCOMPARE(grid(ministry)->model()->columnCount(), 1);
    QCOMPARE(grid(ministry)->model()->headerData(0, Qt::Horizontal).toString(), column);
    QCOMPARE(box(ministry)->link()->field(), column);
}

void TestMinistries::functionsFollowTheMinistry()
{
    openForm();
    db::Table& ministries = m_form->ministries();
    QCOMPARE(ministries.asString("Ministerio"), QStringLiteral("Jovens"));
    QCOMPARE(functionNames(), QStringList{"Líder"});
    QCOMPARE(box(false)->text(), QStringLiteral("Líder"));

    // Moving the ministry cursor reloads the functions: Louvor's two, Músico before Regente.
    press(true, Button::Next);
    QCOMPARE(ministries.asString("Ministerio"), QStringLiteral("Louvor"));
    QCOMPARE(functionNames(), (QStringList{"Músico", "Regente"}));
    QCOMPARE(grid(false)->model()->rowCount(), 2);

    // A ministry without functions shows none.
    m_db->insert("TbMinis1", {{"Ministerio", "Missões"}});
    ministries.refresh();
    QVERIFY(ministries.locate("Ministerio", "Missões"));
    QVERIFY(functionNames().isEmpty());
    QVERIFY(box(false)->text().isEmpty());
}

void TestMinistries::newFunctionTakesTheMinistryCode()
{
    openForm();
    // With two ministries, Last is Louvor.
    press(true, Button::Last); // Louvor
    press(false, Button::Insert);
    QCOMPARE(m_form->functions().state(), State::Insert);
    typeText(box(false), "Tecladista");
    press(false, Button::Post);

    QCOMPARE(m_form->functions().state(), State::Browse);
    // Counted in the database to prove the new row carries Louvor's code.
    QCOMPARE(
        m_db->count("TbMinis2", db::Filter::eq("SubMinisterio", "Tecladista") && db::Filter::eq("CdMinis1", m_louvor)),
        1);
    // Functions are listed by name, so Tecladista comes last, and the cursor stays on the new row.
    QCOMPARE(functionNames(), (QStringList{"Músico", "Regente", "Tecladista"}));
    QCOMPARE(m_form->functions().asString("SubMinisterio"), QStringLiteral("Tecladista"));

    // The other ministry does not list it.
    press(true, Button::First);
    QCOMPARE(functionNames(), QStringList{"Líder"});
}

void TestMinistries::newRowPutsTheCursorInItsBox_data()
{
    QTest::addColumn<bool>("ministry");
    QTest::newRow("ministry") << true;
    QTest::newRow("function") << false;
}

void TestMinistries::newRowPutsTheCursorInItsBox()
{
    QFETCH(bool, ministry);
    openForm();
    press(ministry, Button::Insert);
    QCOMPARE(m_form->focusWidget(), box(ministry));
    QVERIFY(box(ministry)->text().isEmpty());
    // Cancel drops the pending insert so the pane is back to browsing.
    press(ministry, Button::Cancel);
}

void TestMinistries::paneBeingEditedLocksTheOther_data()
{
    QTest::addColumn<bool>("ministry"); // the pane being edited
    QTest::addColumn<Button>("start");
    QTest::addColumn<Button>("end");
    QTest::newRow("new ministry, saved") << true << Button::Insert << Button::Post;
    QTest::newRow("ministry edited, cancelled") << true << Button::Edit << Button::Cancel;
    QTest::newRow("new function, cancelled") << false << Button::Insert << Button::Cancel;
    QTest::newRow("function edited, saved") << false << Button::Edit << Button::Post;
}

// While one pane is in insert or edit state, the other pane's navigator, grid and box are
// disabled. They are enabled again once Post or Cancel returns the edited table to Browse.
void TestMinistries::paneBeingEditedLocksTheOther()
{
    QFETCH(bool, ministry);
    QFETCH(Button, start);
    QFETCH(Button, end);
    openForm();
    auto otherPane = [&] { return QList<QWidget*>{nav(!ministry), grid(!ministry), box(!ministry)}; };
    for (QWidget* w : otherPane())
        QVERIFY(w->isEnabled());

    press(ministry, start);
    typeText(box(ministry), "Novo");
    for (QWidget* w : otherPane())
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // The edited pane itself stays usable.
    QVERIFY(box(ministry)->isEnabled());
    QVERIFY(nav(ministry)->button(Button::Post)->isEnabled());

    press(ministry, end);
    QCOMPARE((ministry ? m_form->ministries() : m_form->functions()).state(), State::Browse);
    for (QWidget* w : otherPane())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // Neither saving nor cancelling shows a dialog.
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestMinistries::requiredTextsAreRefused_data()
{
    QTest::addColumn<bool>("ministry");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::newRow("ministry") << true << "TbMinis1"
                              << "Ministerio";
    QTest::newRow("function") << false << "TbMinis2"
                              << "SubMinisterio";
}

// Posting an empty new row is refused: the table stays in Insert, nothing is written, and a single
// error that names the missing field is shown.
void TestMinistries::requiredTextsAreRefused()
{
    QFETCH(bool, ministry);
    QFETCH(QString, table);
    QFETCH(QString, field);
    openForm();
    const qint64 before = m_db->count(table);
    press(ministry, Button::Insert);
    press(ministry, Button::Post);
    db::Table& t = ministry ? m_form->ministries() : m_form->functions();
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(m_db->count(table), before);
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("error"));
    QVERIFY(m_dialogs.transcript().first().text.contains(field));
    // Still locked until the row is mended or dropped.
    QVERIFY(!nav(!ministry)->isEnabled());
    press(ministry, Button::Cancel);
    QVERIFY(nav(!ministry)->isEnabled());
}

// With every ministry removed, a new function has no ministry to belong to. Posting it shows the
// message and writes nothing.
void TestMinistries::functionWithoutAMinistryIsRefused()
{
    m_db->remove("TbMinis2", {});
    m_db->remove("TbMinis1", {});
    openForm();
    press(false, Button::Insert);
    typeText(box(false), "Avulso");
    press(false, Button::Post);
    QCOMPARE(m_dialogs.texts(), QStringList{"Cadastre um ministério antes do sub-ministério."});
    QCOMPARE(m_form->functions().state(), State::Insert);
    QCOMPARE(m_db->count("TbMinis2"), 0);
    // Cancel leaves the pane browsing.
    press(false, Button::Cancel);
}

// The cursor is on Louvor and Regente before the delete. Deleting Louvor leaves Jovens, whose only
// function is Líder. Deleting Regente leaves Músico. A "no" answer keeps both. The consult-only
// row queues no answer and expects the texts in `refused`.
void TestMinistries::gridDeletesFromEitherPane_data()
{
    QTest::addColumn<bool>("ministry");
    QTest::addColumn<bool>("consultOnly");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("ministries");
    QTest::addColumn<QStringList>("functions"); // of the current ministry afterwards
    const QStringList asked{"Excluir o registro?"};
    const QStringList refused{"", "Procedimento não autorizado!"};
    const QStringList both{"Jovens", "Louvor"};
    QTest::newRow("ministry, yes") << true << false << true << asked << QStringList{"Jovens"} << QStringList{"Líder"};
    QTest::newRow("ministry, no") << true << false << false << asked << both << QStringList{"Músico", "Regente"};
    QTest::newRow("function, yes") << false << false << true << asked << both << QStringList{"Músico"};
    QTest::newRow("function, no") << false << false << false << asked << both << QStringList{"Músico", "Regente"};
    QTest::newRow("consult-only run") << false << true << true << refused << both << QStringList{"Músico", "Regente"};
}

void TestMinistries::gridDeletesFromEitherPane()
{
    QFETCH(bool, ministry);
    QFETCH(bool, consultOnly);
    QFETCH(bool, answer);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, ministries);
    QFETCH(QStringList, functions);
    // `Login` is false only in the consult-only row.
    m_db->insert("TbAcesso", {{"Usuario", "sacrium"}, {"Data", QDate(2024, 3, 1)}, {"Login", !consultOnly}});
    openForm();
    press(true, Button::Last);  // Louvor
    // Functions are sorted by name, so Last is Regente.
    press(false, Button::Last); // Regente
    if (!consultOnly)
        m_dialogs.queueAnswer(answer);
    // Ctrl+Delete on the grid starts the delete from that pane.
    QTest::keyClick(grid(ministry), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_dialogs.texts(), messages);
    QStringList names;
    for (int row = 0; row < m_form->ministries().recordCount(); ++row)
        names << m_form->ministries().valueAt(row, "Ministerio").toString();
    QCOMPARE(names, ministries);
    // Counted in the database so that a row removed only from the view would not pass.
    QCOMPARE(m_db->count("TbMinis1"), ministries.size());
    QCOMPARE(functionNames(), functions);
}

QTEST_MAIN(TestMinistries)
#include "tst_ministries.moc"
