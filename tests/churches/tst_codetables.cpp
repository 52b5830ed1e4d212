/*
 * Data-driven Qt Test cases cover six code-table forms that derive from CodeTableForm: captions
 * and boxes, add/alter/cancel/save, button enabling, consult-only refusals, grid order, closing
 * with a pending row, and the profession form's delete guard. formTable gives one row per form
 * (class, caption, table, text field, list caption), and most test slots reuse it through their
 * _data slots. Every test gets a fresh installation from init, with an access-log row granting
 * full rights. dm() builds the data module lazily, and open() creates a form by class name and
 * shows it active. ScriptedDialogs records each message in a transcript and answers questions from
 * a queue; cleanup fails if a queued question was never asked, then destroys the form, the data
 * module and the installation in that order.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/ChurchForms.h"
#include "churches/TFCadAdm.h"
#include "churches/TFCadBairro.h"
#include "churches/TFCadGrauInst.h"
#include "churches/TFCadProfs.h"
#include "churches/TFCadRem.h"
#include "churches/TFCadSitMem.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

using churches::CodeTableForm;
using Entry = ui::ScriptedDialogs::Entry;
using State = db::DataSet::State;

namespace {

QString boxName(const QString& field)
{
    // Object name of a field's text box: first letter lowered, plus "Edit". For example
    // "GrauInstrucao" gives "grauInstrucaoEdit" and "Profissao" gives "profissaoEdit".
    return field.left(1).toLower() + field.mid(1) + QStringLiteral("Edit");
}

// Expected transcript entries, each a dialog kind plus its text; a beep carries no text.
const Entry kBeep{QStringLiteral("beep"), {}};
// Notice shown when a form opens for a consult-only user.
const Entry kConsultOnly{QStringLiteral("information"), QStringLiteral("Somente Consulta!")};
// Shown, after a beep, for each action a consult-only user is refused.
const Entry kRefused{QStringLiteral("information"), QStringLiteral("Procedimento não autorizado!")};

} // namespace

class TestCodeTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Each of these _data slots reuses formTable, so the test runs once for each of the six forms.
    void captionsAndBoxes_data() { formTable(); }
    void captionsAndBoxes();
    void addSaveAlterCancel_data() { formTable(); }
    void addSaveAlterCancel();
    void buttonsFollowTheEditState_data() { formTable(); }
    void buttonsFollowTheEditState();
    void consultOnlyOpeningLocksOnce_data() { formTable(); }
    void consultOnlyOpeningLocksOnce();
    void consultOnlySaveCancelsTheChange_data() { formTable(); }
    void consultOnlySaveCancelsTheChange();
    void gridListsInPortugueseOrder_data() { formTable(); }
    void gridListsInPortugueseOrder();
    void closingAbandonsThePendingRow_data() { formTable(); }
    void closingAbandonsThePendingRow();
    void requiredTextLeftEmptyStaysInEdit();
    void professionDeleteGuard_data();
    void professionDeleteGuard();
    void professionUsedOnlyAfterOpeningCanBeDeleted();
    void typingIntoProfessionEditsTheCurrentRow();
    void gridDeleteAsksTheStandardQuestion_data() { formTable(); }
    void gridDeleteAsksTheStandardQuestion();
    void gridDeleteRefusedInConsultOnly_data() { formTable(); }
    void gridDeleteRefusedInConsultOnly();
    void gridDeleteKeepsAProfessionInUse_data();
    void gridDeleteKeepsAProfessionInUse();
    void registeredFormsOpen_data();
    void registeredFormsOpen();

private:
    void formTable();
    db::Database& db() { return *m_db; }
    forms::TDm& dm();
    CodeTableForm* open(const QString& formClass); // null unless it opened and became the active window
    QToolButton* button(const char* name) const { return m_form->findChild<QToolButton*>(name); }
    QToolButton* secondButton() const; // "Alterar", or "Deletar" on the profession form
    void setConsultOnly(bool consultOnly);
    QStringList gridTexts() const;
    void ctrlDeleteOnTheGrid();

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<CodeTableForm> m_form;
    ui::ScriptedDialogs m_dialogs;
};

// table is the database table behind the form, textField the field its text box edits, and
// listCaption the title of the grid's group box.
void TestCodeTables::formTable()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("textField");
    QTest::addColumn<QString>("listCaption");
    QTest::newRow("admissão") << "TFCadAdm"
                              << "Cadastro de Tipos de Admissão"
                              << "TbAdm"
                              << "Admissao"
                              << "Lista de Tipos de Admissão";
    QTest::newRow("remoção") << "TFCadRem"
                             << "Cadastro de Tipos de Remoção"
                             << "TbRem"
                             << "Remocao"
                             << "Lista do Item Remoção";
    QTest::newRow("situação") << "TFCadSitMem"
                              << "Cadastro - Situação do Membro"
                              << "TbSituc"
                              << "Situacao"
                              << "Lista de Situações";
    QTest::newRow("bairro") << "TFCadBairro"
                            << "Cadastro de Bairros"
                            << "TbBairro"
                            << "Bairro"
                            << "Lista de Bairros";
    QTest::newRow("instrução") << "TFCadGrauInst"
                               << "Cadastro: Grau de Instrução"
                               << "TbInstr"
                               << "GrauInstrucao"
                               << "Lista";
    QTest::newRow("profissão") << "TFCadProfs"
                               << "Gadastro : Profissões"
                               << "TbProfs"
                               << "Profissao"
                               << "Lista de Profissões";
}

void TestCodeTables::init()
{
    // Unlike the menu test, no clock is given to the installation here.
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    // Every test starts with a row granting full rights; the consult-only tests append another
    // row, and a later row with Login false is enough to restrict the user.
    setConsultOnly(false);
}

void TestCodeTables::cleanup()
{
    // Fails the test when a queued answer was never consumed, listing the leftover questions
    // joined by '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Teardown order: the form goes before the data module whose tables it shows, and the data
    // module goes before the installation holding the database it was built on.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

forms::TDm& TestCodeTables::dm()
{
    // Built on first use and reused by every form opened in the same test function.
    if (!m_dm)
        m_dm = std::make_unique<forms::TDm>(*m_db);
    return *m_dm;
}

CodeTableForm* TestCodeTables::open(const QString& formClass)
{
    CodeTableForm* form = nullptr;
    // An unknown class name leaves form null, so open returns null and m_form is emptied.
    if (formClass == u"TFCadAdm")
        form = new churches::TFCadAdm(dm());
    else if (formClass == u"TFCadRem")
        form = new churches::TFCadRem(dm());
    else if (formClass == u"TFCadSitMem")
        form = new churches::TFCadSitMem(dm());
    else if (formClass == u"TFCadBairro")
        form = new churches::TFCadBairro(dm());
    else if (formClass == u"TFCadGrauInst")
        form = new churches::TFCadGrauInst(dm());
    else if (formClass == u"TFCadProfs")
        form = new churches::TFCadProfs(dm());
    // m_form owns the form even when showActive fails, so cleanup still deletes it.
    m_form.reset(form);
    return form && showActive(*form) ? form : nullptr;
}

QToolButton* TestCodeTables::secondButton() const
{
    // The profession form has no "Alterar" button, so "Deletar" takes its place.
    if (QToolButton* b = button("alterarButton"))
        return b;
    return button("deletarButton");
}

void TestCodeTables::setConsultOnly(bool consultOnly)
{
    // Appends an access-log row in which Login holds the opposite of consultOnly: false marks the
    // user consult-only.
    db().insert(QStringLiteral("TbAcesso"), {{QStringLiteral("Usuario"), QStringLiteral("sacrium")},
                                             {QStringLiteral("Data"), QDate(2024, 3, 1)},
                                             {QStringLiteral("HoraInicio"), QTime(8, 0)},
                                             {QStringLiteral("Login"), !consultOnly}});
}

QStringList TestCodeTables::gridTexts() const
{
    // require fails the test if the grid is missing; only column 0, the listed text, is collected.
    auto* grid = require<ui::DbGrid>(m_form.get(), QStringLiteral("listaGrid"));
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, 0).data().toString();
    return texts;
}

void TestCodeTables::ctrlDeleteOnTheGrid()
{
    // Ctrl+Delete is sent to the grid, which is the grid-level delete exercised by the gridDelete
    // tests.
    QTest::keyClick(m_form->findChild<ui::DbGrid*>(QStringLiteral("listaGrid")), Qt::Key_Delete, Qt::ControlModifier);
}

void TestCodeTables::captionsAndBoxes()
{
    QFETCH(QString, formClass);
    QFETCH(QString, caption);
    QFETCH(QString, textField);
    QFETCH(QString, listCaption);

    QVERIFY(open(formClass));
    QCOMPARE(m_form->objectName(), formClass);
    QCOMPARE(m_form->windowTitle(), caption);
    QCOMPARE(REQUIRE_CHILD(QGroupBox, m_form.get(), "listaGroup")->title(), listCaption);
    auto* box = m_form->findChild<ui::DbEdit*>(boxName(textField));
    QVERIFY(box);
    QCOMPARE(box->link()->field(), textField);

    // Expected tooltips in toolbar order; the second is "Deletar" only on the profession form.
    const QStringList hints{QStringLiteral("Adicionar"),
                            formClass == u"TFCadProfs" ? QStringLiteral("Deletar") : QStringLiteral("Alterar"),
                            QStringLiteral("Cancelar"), QStringLiteral("Salvar")};
    QCOMPARE(button("adicionarButton")->toolTip(), hints[0]);
    QCOMPARE(secondButton()->toolTip(), hints[1]);
    QCOMPARE(button("cancelarButton")->toolTip(), hints[2]);
    QCOMPARE(button("salvarButton")->toolTip(), hints[3]);
    QVERIFY(!button("adicionarButton")->icon().isNull());
    // Only the profession form has both a code box and "Deletar"; the others have neither.
    QCOMPARE(bool(m_form->findChild<ui::DbEdit*>(QStringLiteral("codProfsEdit"))), formClass == u"TFCadProfs");
    QCOMPARE(bool(button("deletarButton")), formClass == u"TFCadProfs");

    auto* navigator = REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator");
    using B = ui::DbNavigator::Button;
    // Only the four moving buttons may be visible on the navigator; the insert, post and other
    // editing buttons stay hidden.
    for (B b : ui::DbNavigator::allButtons())
        QCOMPARE(navigator->button(b)->isVisibleTo(navigator),
                 QList<B>({B::First, B::Prior, B::Next, B::Last}).contains(b));
}

void TestCodeTables::addSaveAlterCancel()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(QString, textField);

    QVERIFY(open(formClass));
    db::Table& t = m_form->table();
    auto* box = REQUIRE_CHILD(ui::DbEdit, m_form.get(), boxName(textField));
    // The count is taken first, so the checks do not depend on how many rows the installation
    // seeds.
    const qint64 before = db().count(table);

    button("adicionarButton")->click();
    QCOMPARE(t.state(), State::Insert);
    // "Adicionar" moves focus into the text box, so typing lands there straight away.
    QCOMPARE(m_form->focusWidget(), box);
    typeText(box, QStringLiteral("Ênfase Nova"));
    button("salvarButton")->click();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(db().count(table), before + 1);
    QCOMPARE(db().count(table, db::Filter::eq(textField, QStringLiteral("Ênfase Nova"))), 1);
    QCOMPARE(box->text(), QStringLiteral("Ênfase Nova"));

    // Changing the current row: "Alterar", or on the profession form typing straight into the box.
    if (formClass != u"TFCadProfs") {
        button("alterarButton")->click();
        QCOMPARE(t.state(), State::Edit);
        QCOMPARE(m_form->focusWidget(), box);
    }
    // selectAll makes the typed text replace the old value rather than append to it; on the
    // profession form this typing is also what puts the table into Edit.
    box->selectAll();
    typeText(box, QStringLiteral("Ênfase Mudada"));
    QCOMPARE(t.state(), State::Edit);
    button("salvarButton")->click();
    QCOMPARE(db().count(table, db::Filter::eq(textField, QStringLiteral("Ênfase Nova"))), 0);
    QCOMPARE(db().count(table, db::Filter::eq(textField, QStringLiteral("Ênfase Mudada"))), 1);

    button("adicionarButton")->click();
    typeText(box, QStringLiteral("Descartado"));
    // Cancelling the second insert leaves the count at before + 1, and an empty transcript shows
    // no message appeared at any step.
    button("cancelarButton")->click();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(db().count(table), before + 1);
    QCOMPARE(db().count(table, db::Filter::eq(textField, QStringLiteral("Descartado"))), 0);
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestCodeTables::buttonsFollowTheEditState()
{
    QFETCH(QString, formClass);
    QFETCH(QString, textField);

    QVERIFY(open(formClass));
    auto* navigator = REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator");
    // The navigator counts as browse-only: it is disabled while a row is pending.
    const QList<QWidget*> browseOnly{button("adicionarButton"), secondButton(), navigator};
    const QList<QWidget*> editOnly{button("salvarButton"), button("cancelarButton")};
    auto check = [&](bool browsing) {
        for (QWidget* w : browseOnly)
            QVERIFY2(w->isEnabled() == browsing, qPrintable(w->objectName()));
        for (QWidget* w : editOnly)
            QVERIFY2(w->isEnabled() == !browsing, qPrintable(w->objectName()));
    };
    check(true);
    button("adicionarButton")->click();
    check(false);
    // A second press while a row is pending cannot start another one.
    button("adicionarButton")->click();
    QCOMPARE(m_form->table().state(), State::Insert);
    button("cancelarButton")->click();
    check(true);

    // Typing while browsing starts an edit by itself, which switches the buttons as an insert
    // would.
    typeText(REQUIRE_CHILD(ui::DbEdit, m_form.get(), boxName(textField)), QStringLiteral("x"));
    check(false);
    button("cancelarButton")->click();
    check(true);
}

void TestCodeTables::consultOnlyOpeningLocksOnce()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(QString, textField);

    // A row is present, so the form has a current record to lock.
    db().insert(table, {{textField, QStringLiteral("Existente")}});
    setConsultOnly(true);
    QVERIFY(open(formClass));
    // Opening as consult-only plays a beep, then shows the notice.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>({kBeep, kConsultOnly}));
    QVERIFY(!REQUIRE_CHILD(ui::DbEdit, m_form.get(), boxName(textField))->isEnabled());
    QVERIFY(!REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->isEnabled());

    // Coming back to the form does not repeat the notice.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Reactivation adds nothing: the two entries from opening are still all there is.
    QCOMPARE(m_dialogs.transcript().size(), 2);

    // The toolbar stays enabled, but a press starts nothing.
    m_dialogs.clear();
    const qint64 before = db().count(table);
    button("adicionarButton")->click();
    secondButton()->click();
    // Each press gives its own beep plus refusal; no insert or edit starts and no row is written.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>({kBeep, kRefused, kBeep, kRefused}));
    QCOMPARE(m_form->table().state(), State::Browse);
    QCOMPARE(db().count(table), before);
}

void TestCodeTables::consultOnlySaveCancelsTheChange()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(QString, textField);

    QVERIFY(open(formClass));
    QVERIFY(m_dialogs.transcript().isEmpty());
    const qint64 before = db().count(table);
    button("adicionarButton")->click();
    typeText(REQUIRE_CHILD(ui::DbEdit, m_form.get(), boxName(textField)), QStringLiteral("Não Gravar"));

    // The log is read again at the save: a consult-only row written meanwhile counts.
    setConsultOnly(true);
    button("salvarButton")->click();
    // The save is refused and the pending insert is cancelled rather than left in Insert.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>({kBeep, kRefused}));
    QCOMPARE(m_form->table().state(), State::Browse);
    QCOMPARE(db().count(table), before);
    QCOMPARE(db().count(table, db::Filter::eq(textField, QStringLiteral("Não Gravar"))), 0);
}

void TestCodeTables::gridListsInPortugueseOrder()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(QString, textField);

    // An empty filter removes every row, so the grid shows only the five inserted below.
    db().remove(table, {});
    for (const char* text : {"Zélia", "álvaro", "Amanda", "Alice", "beta"})
        db().insert(table, {{textField, QString::fromUtf8(text)}});
    QVERIFY(open(formClass));
    // Case and accents are ignored when sorting: "álvaro" falls between "Alice" and "Amanda", and
    // lowercase "beta" still precedes "Zélia".
    QCOMPARE(gridTexts(), QStringList({"Alice", "álvaro", "Amanda", "beta", "Zélia"}));

    // A row added on the form takes its place in the list.
    button("adicionarButton")->click();
    typeText(REQUIRE_CHILD(ui::DbEdit, m_form.get(), boxName(textField)), QStringLiteral("Bárbara"));
    button("salvarButton")->click();
    QCOMPARE(gridTexts(), QStringList({"Alice", "álvaro", "Amanda", "Bárbara", "beta", "Zélia"}));
    // After the save, the current row is the one just added.
    QCOMPARE(m_form->table().asString(textField), QStringLiteral("Bárbara"));
}

void TestCodeTables::closingAbandonsThePendingRow()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(QString, textField);

    QVERIFY(open(formClass));
    const qint64 before = db().count(table);
    button("adicionarButton")->click();
    typeText(REQUIRE_CHILD(ui::DbEdit, m_form.get(), boxName(textField)), QStringLiteral("Meio Feito"));
    // The reference is taken before closing; the table belongs to the data module and is shared by
    // other forms.
    db::Table& shared = m_form->table();
    m_form->close();
    // The data module's table is left browsing for the next form that uses it.
    QCOMPARE(shared.state(), State::Browse);
    QCOMPARE(db().count(table), before);
}

void TestCodeTables::requiredTextLeftEmptyStaysInEdit()
{
    // The neighbourhood form serves as the example of a required text field.
    QVERIFY(open(QStringLiteral("TFCadBairro")));
    const qint64 before = db().count(QStringLiteral("TbBairro"));
    button("adicionarButton")->click();
    button("salvarButton")->click();
    QCOMPARE(m_dialogs.transcript().size(), 1);
    // A single error dialog whose text names the empty field, with no row written.
    QCOMPARE(m_dialogs.transcript().constFirst().kind, QStringLiteral("error"));
    QVERIFY(m_dialogs.transcript().constFirst().text.contains(QStringLiteral("Bairro")));
    QCOMPARE(m_form->table().state(), State::Insert);
    QVERIFY(button("salvarButton")->isEnabled());

    // The row is still there to be completed.
    typeText(REQUIRE_CHILD(ui::DbEdit, m_form.get(), "bairroEdit"), QStringLiteral("Centro"));
    button("salvarButton")->click();
    QCOMPARE(m_form->table().state(), State::Browse);
    QCOMPARE(db().count(QStringLiteral("TbBairro")), before + 1);
}

void TestCodeTables::professionDeleteGuard_data()
{
    QTest::addColumn<bool>("usedByMember");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("messages");
    // Texts compared exactly against the dialog transcript.
    const QString question = QStringLiteral("Tem Certeza Que deseja Excluir Este Registro?");
    const QString refusal = QStringLiteral("Este registro não pode ser deletado!");
    // Only an unused profession confirmed with yes is deleted; a used one is refused after the
    // question is answered yes, and a no ends things with the question alone.
    QTest::newRow("unused, yes") << false << true << true << QStringList{question};
    QTest::newRow("unused, no") << false << false << false << QStringList{question};
    QTest::newRow("used, yes") << true << true << false << QStringList{question, refusal};
    QTest::newRow("used, no") << true << false << false << QStringList{question};
}

void TestCodeTables::professionDeleteGuard()
{
    QFETCH(bool, usedByMember);
    QFETCH(bool, answer);
    QFETCH(bool, deleted);
    QFETCH(QStringList, messages);

    db().remove(QStringLiteral("TbProfs"), {});
    // A second profession, held by a different member, shows that the guard checks only the code
    // being deleted.
    const qint64 other =
        db().insert(QStringLiteral("TbProfs"), {{QStringLiteral("Profissao"), QStringLiteral("Agricultor")}});
    const qint64 code =
        db().insert(QStringLiteral("TbProfs"), {{QStringLiteral("Profissao"), QStringLiteral("Bancário")}});
    // Another member holding another profession must not protect this one.
    db().insert(QStringLiteral("TbCad"),
                {{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdProfs"), other}});
    if (usedByMember)
        db().insert(QStringLiteral("TbCad"),
                    {{QStringLiteral("Nome"), QStringLiteral("Beto")}, {QStringLiteral("CdProfs"), code}});

    QVERIFY(open(QStringLiteral("TFCadProfs")));
    // Moves the current row to "Bancário"; the code box then confirms that the delete acts on that
    // code.
    QVERIFY(m_form->table().locate(QStringLiteral("Profissao"), QStringLiteral("Bancário")));
    QCOMPARE(REQUIRE_CHILD(ui::DbEdit, m_form.get(), "codProfsEdit")->text(), QString::number(code));
    // Queued before the click, since the question is answered from the queue while the click runs.
    m_dialogs.queueAnswer(answer);
    button("deletarButton")->click();
    QCOMPARE(m_dialogs.texts(), messages);
    QCOMPARE(db().count(QStringLiteral("TbProfs"), db::Filter::eq(QStringLiteral("CodProfs"), code)), deleted ? 0 : 1);
    // Both the database count and the form's record count drop to 1 after a delete.
    QCOMPARE(db().count(QStringLiteral("TbProfs")), deleted ? 1 : 2);
    QCOMPARE(m_form->table().recordCount(), deleted ? 1 : 2);
}

void TestCodeTables::professionUsedOnlyAfterOpeningCanBeDeleted()
{
    const qint64 code =
        db().insert(QStringLiteral("TbProfs"), {{QStringLiteral("Profissao"), QStringLiteral("Zelador")}});
    QVERIFY(open(QStringLiteral("TFCadProfs")));
    // The member row is written after the form has opened; the delete below still goes through
    // with no refusal, so such a row does not block it.
    db().insert(QStringLiteral("TbCad"),
                {{QStringLiteral("Nome"), QStringLiteral("Caio")}, {QStringLiteral("CdProfs"), code}});
    QVERIFY(m_form->table().locate(QStringLiteral("CodProfs"), code));
    m_dialogs.queueAnswer(true);
    button("deletarButton")->click();
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("Tem Certeza Que deseja Excluir Este Registro?")});
    QCOMPARE(db().count(QStringLiteral("TbProfs"), db::Filter::eq(QStringLiteral("CodProfs"), code)), 0);
}

void TestCodeTables::typingIntoProfessionEditsTheCurrentRow()
{
    db().remove(QStringLiteral("TbProfs"), {});
    const qint64 code =
        db().insert(QStringLiteral("TbProfs"), {{QStringLiteral("Profissao"), QStringLiteral("Pedreiro")}});
    QVERIFY(open(QStringLiteral("TFCadProfs")));
    auto* box = REQUIRE_CHILD(ui::DbEdit, m_form.get(), "profissaoEdit");
    QCOMPARE(box->text(), QStringLiteral("Pedreiro"));
    // Appending text without pressing any button puts the row into Edit and disables "Deletar".
    typeText(box, QStringLiteral(" Mestre"));
    QCOMPARE(m_form->table().state(), State::Edit);
    QVERIFY(!button("deletarButton")->isEnabled());
    button("salvarButton")->click();
    QCOMPARE(db().lookup(QStringLiteral("TbProfs"), QStringLiteral("CodProfs"), code, QStringLiteral("Profissao"))
                 .toString(),
             QStringLiteral("Pedreiro Mestre"));
    // Still one row: the edit changed "Pedreiro" in place rather than adding a row.
    QCOMPARE(db().count(QStringLiteral("TbProfs")), 1);
}

void TestCodeTables::gridDeleteAsksTheStandardQuestion()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(QString, textField);

    db().remove(table, {});
    for (const char* text : {"Alfa", "Beta", "Gama"})
        db().insert(table, {{textField, QString::fromLatin1(text)}});
    QVERIFY(open(formClass));
    QVERIFY(m_form->table().locate(textField, QStringLiteral("Beta")));
    // The first answer is no, so all three rows remain; the second is yes and removes only "Beta".
    // The question appears twice in total.
    m_dialogs.queueAnswer(false);
    ctrlDeleteOnTheGrid();
    QCOMPARE(gridTexts(), (QStringList{"Alfa", "Beta", "Gama"}));
    m_dialogs.queueAnswer(true);
    ctrlDeleteOnTheGrid();
    QCOMPARE(m_dialogs.texts(), QStringList(2, QStringLiteral("Excluir o registro?")));
    QCOMPARE(gridTexts(), (QStringList{"Alfa", "Gama"}));
    QCOMPARE(db().count(table, db::Filter::eq(textField, QStringLiteral("Beta"))), 0);
    QCOMPARE(db().count(table), 2);

    // Not while a row is pending: the change is saved or cancelled first.
    m_dialogs.clear();
    // With an insert pending, Ctrl+Delete asks nothing and leaves the table in Insert; the cancel
    // then restores browsing.
    button("adicionarButton")->click();
    ctrlDeleteOnTheGrid();
    QVERIFY(m_dialogs.transcript().isEmpty());
    QCOMPARE(m_form->table().state(), State::Insert);
    button("cancelarButton")->click();
}

void TestCodeTables::gridDeleteRefusedInConsultOnly()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(QString, textField);

    db().insert(table, {{textField, QStringLiteral("Existente")}});
    setConsultOnly(true);
    QVERIFY(open(formClass));
    // Drops the beep and notice from opening, so only the delete's entries are checked.
    m_dialogs.clear();
    const qint64 before = db().count(table);
    ctrlDeleteOnTheGrid();
    QCOMPARE(m_dialogs.transcript(), QList<Entry>({kBeep, kRefused})); // nothing asked
    QCOMPARE(db().count(table), before);
}

void TestCodeTables::gridDeleteKeepsAProfessionInUse_data()
{
    QTest::addColumn<bool>("usedByMember");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("unused") << false << QStringList{"Excluir o registro?"} << true;
    // A used profession is refused before any question, so that row queues no answer; the unused
    // row queues yes.
    QTest::newRow("used: refused before asking")
        << true << QStringList{"Este registro não pode ser deletado!"} << false;
}

void TestCodeTables::gridDeleteKeepsAProfessionInUse()
{
    QFETCH(bool, usedByMember);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);

    const qint64 code =
        db().insert(QStringLiteral("TbProfs"), {{QStringLiteral("Profissao"), QStringLiteral("Bancário")}});
    if (usedByMember)
        db().insert(QStringLiteral("TbCad"),
                    {{QStringLiteral("Nome"), QStringLiteral("Beto")}, {QStringLiteral("CdProfs"), code}});
    QVERIFY(open(QStringLiteral("TFCadProfs")));
    QVERIFY(m_form->table().locate(QStringLiteral("CodProfs"), code));
    if (!usedByMember)
        m_dialogs.queueAnswer(true);
    ctrlDeleteOnTheGrid();
    QCOMPARE(m_dialogs.texts(), messages);
    QCOMPARE(db().count(QStringLiteral("TbProfs"), db::Filter::eq(QStringLiteral("CodProfs"), code)), deleted ? 0 : 1);
}

void TestCodeTables::registeredFormsOpen_data()
{
    QTest::addColumn<QString>("formClass");
    for (const char* name :
         {"TFCadAdm", "TFCadRem", "TFCadSitMem", "TFCadBairro", "TFCadGrauInst", "TFCadProfs", "TFCeps"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestCodeTables::registeredFormsOpen()
{
    QFETCH(QString, formClass);
    // Removed first, so has() proves that registerReferenceForms itself adds the class; it is
    // removed again at the end so each row starts unregistered.
    forms::FormRegistry::remove(formClass);
    churches::registerReferenceForms();
    QVERIFY(forms::FormRegistry::has(formClass));

    QString opened;
    // The handler records the object name of the form that opens and closes it, letting open
    // return.
    const auto form = onModal(formClass, [&opened](QWidget& modal) {
        opened = modal.objectName();
        modal.close();
    });
    // open must report success, and the handler must have seen a form named after the requested
    // class.
    QVERIFY(forms::FormRegistry::open(formClass, forms::FormRequest{dm(), nullptr, {}}));
    QCOMPARE(opened, formClass);
    forms::FormRegistry::remove(formClass);
}

QTEST_MAIN(TestCodeTables)
#include "tst_codetables.moc"
