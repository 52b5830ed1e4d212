/*
 * Runs each of the four lookup maintenance forms (cities, nationalities, fields, sectors) against
 * a fresh test installation and one TDm whose tables the forms share. It checks each form's
 * layout, its navigator buttons and the Insert/Post/Cancel/Edit/Delete cycle. It also checks
 * refused saves, how the cities and fields forms leave the shared tables on close, the delete
 * guards for fields and sectors, and registration in the form registry. Every message shown goes
 * through ScriptedDialogs, so tests assert on its transcript and queue the Yes/No answers ahead of
 * each delete. Cleanup fails the test if any question was left unanswered.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/ChurchForms.h"
#include "churches/ReferenceUsage.h"
#include "churches/TFCampo.h"
#include "churches/TFCidades.h"
#include "churches/TFNacion.h"
#include "churches/TFSetor.h"
#include "forms/FormRegistry.h"
#include "forms/LookupMaintenance.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using Button = ui::DbNavigator::Button;
using State = db::DataSet::State;
using Values = QMap<QString, QString>;

namespace {

// The nine buttons each form must show. formShape collects visible buttons in allButtons() order
// and compares them with this list element by element, so the order here must match the order in
// which allButtons() yields these buttons.
const QList<Button> kFull{Button::First,  Button::Prior, Button::Next, Button::Last,  Button::Insert,
                          Button::Delete, Button::Edit,  Button::Post, Button::Cancel};

// Tooltips expected on the visible buttons, paired index by index with kFull: the first hint
// belongs to First, the last to Cancel.
const QStringList kDefaultHints{"Primeiro", "Anterior", "Próximo", "Último",  "Inserir",
                                "Excluir",  "Editar",   "Gravar",  "Cancelar"};

} // namespace

// Each slot runs between init and cleanup, so every test gets its own installation, database and
// TDm, and starts with the navigator forms absent from the process-wide registry.
class TestNavForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void formShape_data();
    void formShape();
    void newSaveCancelDelete_data();
    void newSaveCancelDelete();
    void refusedSaveKeepsTheRowInEdit_data();
    void refusedSaveKeepsTheRowInEdit();
    void citiesFormClosesTheSharedTable();
    void f5OnACityDropDownListsTheNewCity();
    void fieldFormLeavesTheSharedTableOpen();
    void deleteRefusals_data();
    void deleteRefusals();
    void guardedDelete_data();
    void guardedDelete();
    void fieldGuardGoesWithTheForm();
    void registersTheFiveForms();

private:
    // Builds one of the four forms over the shared TDm; any other class name yields nullptr, so
    // callers pass only these names.
    std::unique_ptr<ui::Form> makeForm(const QString& formClass);
    // Looks the navigator up by object name in the current m_form, so it is valid only after a
    // test has assigned m_form.
    ui::DbNavigator* navigator() const { return require<ui::DbNavigator>(m_form.get(), "navigator"); }
    ui::DbEdit* box(const QString& name) const { return require<ui::DbEdit>(m_form.get(), name); }
    // Clicks the real tool button, so the form's own handlers (confirmation, guards, focus moves)
    // run exactly as for a user.
    void press(Button b) { navigator()->button(b)->click(); }
    // Counts rows straight in the database, independent of what the form's dataset has cached; an
    // empty filter counts every row.
    qint64 count(const QString& table, const db::Filter& where = {}) { return m_db->count(table, where); }
    void addSector(int cod, const QString& name);

    std::unique_ptr<TestInstallation> m_installation;
    // Points into m_installation, so it is cleared in cleanup before the installation that owns
    // the database is destroyed.
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<ui::Form> m_form;
    // Records every message and question raised during a test; queueAnswer supplies the reply to
    // the next question asked.
    ui::ScriptedDialogs m_dialogs;
};

void TestNavForms::init()
{
    // The installation is handed the scripted dialogs, so errors from the data layer and
    // confirmation prompts land in the transcript instead of blocking on a real dialog.
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    // A new TDm per test means its shared tables start over this test's database, with no state
    // carried over from an earlier slot.
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestNavForms::cleanup()
{
    // Checked before teardown, and the failure message lists the unanswered questions joined by
    // '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The registry is process-wide, so the names registerNavigatorForms adds are removed after
    // each test. That lets registersTheFiveForms find none registered, whatever order the tests
    // run in.
    for (const char* f : {"TFCidades", "TFNacion", "TFCampo", "TFSetor", "TFCadMinist"})
        forms::FormRegistry::remove(QLatin1String(f));
    // Teardown runs in reverse of ownership: the form refers to TDm tables, and TDm refers to the
    // database the installation owns.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

std::unique_ptr<ui::Form> TestNavForms::makeForm(const QString& formClass)
{
    if (formClass == "TFCidades")
        return std::make_unique<churches::TFCidades>(*m_dm);
    if (formClass == "TFNacion")
        return std::make_unique<churches::TFNacion>(*m_dm);
    if (formClass == "TFCampo")
        return std::make_unique<churches::TFCampo>(*m_dm);
    if (formClass == "TFSetor")
        return std::make_unique<churches::TFSetor>(*m_dm);
    return nullptr;
}

void TestNavForms::addSector(int cod, const QString& name)
{
    // Writes the sector directly, bypassing any form. The caller chooses Cod, because a sector's
    // code is typed by the user rather than generated.
    m_db->insert("TbSetor", {{"Cod", cod}, {"Setor", name}});
}

// One row per form. The nationalities row expects Enter in its last box to move focus to
// listaGrid, while the other forms move on to the next box.
void TestNavForms::formShape_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("boxes");    // object names, in Enter order
    QTest::addColumn<QStringList>("captions"); // their labels
    QTest::addColumn<QStringList>("columns");  // grid titles
    QTest::addColumn<QString>("focusOnNew");
    QTest::addColumn<QString>("afterEnter"); // where Enter in that box leaves the cursor

    // The cities form opens inserts in the name box, not in a code box, because its code is not
    // typed.
    QTest::newRow("cities") << "TFCidades"
                            << "Cadastro de Cidades" << QStringList{"cidadeEdit", "ufEdit"}
                            << QStringList{"Cidade", "UF"} << QStringList{"Codigo", "Cidade", "UF"} << "cidadeEdit"
                            << "ufEdit";
    QTest::newRow("nationalities") << "TFNacion"
                                   << "Nacionalidade" << QStringList{"codEdit", "nacionEdit"}
                                   << QStringList{"Cod", "Nacionalidade"} << QStringList{"Cod", "Nacion"}
                                   << "nacionEdit"
                                   << "listaGrid";
    QTest::newRow("fields") << "TFCampo"
                            << "Cadastro do Campo" << QStringList{"codCampoEdit", "campoEdit", "obsEdit"}
                            << QStringList{"Codigo", "Campo", "Obs"} << QStringList{"Codigo", "Campo", "Obs"}
                            << "campoEdit"
                            << "obsEdit";
    // The sectors form is the only one that puts focus on the code box on Insert, because its code
    // is typed by the user.
    QTest::newRow("sectors") << "TFSetor"
                             << "Setores" << QStringList{"codEdit", "setorEdit"} << QStringList{"Código", "Setor"}
                             << QStringList{"Cod", "Setor"} << "codEdit"
                             << "setorEdit";
}

void TestNavForms::formShape()
{
    QFETCH(QString, formClass);
    QFETCH(QString, caption);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, columns);
    QFETCH(QString, focusOnNew);
    QFETCH(QString, afterEnter);

    m_form = makeForm(formClass);
    m_form->show();
    QCOMPARE(m_form->windowTitle(), caption);

    // For each box, the label text must match the caption at the same index.
    for (int i = 0; i < boxes.size(); ++i) {
        ui::DbEdit* b = box(boxes[i]);
        QVERIFY2(b, qPrintable(boxes[i]));
        // The label is found through the first item of the box's parent layout. Each box must
        // therefore sit in a QFormLayout that is item 0 of its parent widget's layout, or the
        // qobject_cast yields null and the test fails.
        auto* form = qobject_cast<QFormLayout*>(b->parentWidget()->layout()->itemAt(0)->layout());
        QVERIFY(form);
        auto* label = qobject_cast<QLabel*>(form->labelForField(b));
        QVERIFY(label);
        QCOMPARE(label->text(), captions[i]);
    }

    auto* grid = m_form->findChild<ui::DbGrid*>("listaGrid");
    QVERIFY(grid);
    QStringList titles;
    // Reads the grid's horizontal header titles column by column, so both their count and their
    // order must match `columns`.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, columns);

    ui::DbNavigator* nav = navigator();
    QVERIFY(nav);
    QStringList shown, hints;
    // isVisibleTo(m_form) counts a button as shown only if it is not hidden anywhere between the
    // button and the form.
    for (Button b : ui::DbNavigator::allButtons())
        if (nav->button(b)->isVisibleTo(m_form.get())) {
            shown << nav->button(b)->objectName();
            hints << nav->button(b)->toolTip();
        }
    QStringList expected;
    for (Button b : kFull)
        expected << nav->button(b)->objectName();
    QCOMPARE(shown, expected);
    QCOMPARE(hints, kDefaultHints);

    // Insert must switch the dataset to Insert and put focus on the expected box.
    press(Button::Insert);
    QCOMPARE(nav->dataSet()->state(), State::Insert);
    QCOMPARE(m_form->focusWidget(), box(focusOnNew));
    // Return must move focus along rather than act as a dialog default that closes the form, hence
    // the visibility check before the focus check.
    QTest::keyClick(box(focusOnNew), Qt::Key_Return);
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->focusWidget()->objectName(), afterEnter);
    // Cancel returns to Browse; the empty transcript shows that neither step raised a message.
    press(Button::Cancel);
    QCOMPARE(nav->dataSet()->state(), State::Browse);
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestNavForms::newSaveCancelDelete_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Values>("typed");  // box object name -> text
    QTest::addColumn<Values>("stored"); // field -> value expected in the saved row
    QTest::addColumn<QString>("editBox");

    // The state typed as "sc" must be stored as "SC", so the upper-casing happens before the row
    // reaches the table.
    QTest::newRow("city, state typed in lower case")
        << "TFCidades"
        << "TbCidade" << Values{{"cidadeEdit", "São José"}, {"ufEdit", "sc"}}
        << Values{{"Cidade", "São José"}, {"UF", "SC"}} << "cidadeEdit";
    QTest::newRow("nationality") << "TFNacion"
                                 << "TbNacion" << Values{{"nacionEdit", "Brasileira"}}
                                 << Values{{"Nacion", "Brasileira"}} << "nacionEdit";
    QTest::newRow("field") << "TFCampo"
                           << "TbCampo" << Values{{"campoEdit", "Campo Norte"}, {"obsEdit", "Região 2"}}
                           << Values{{"Campo", "Campo Norte"}, {"Obs", "Região 2"}} << "obsEdit";
    // The sector code is typed as text and matched as the string "12" in the stored-row filter.
    QTest::newRow("sector") << "TFSetor"
                            << "TbSetor" << Values{{"codEdit", "12"}, {"setorEdit", "Setor Leste"}}
                            << Values{{"Cod", "12"}, {"Setor", "Setor Leste"}} << "setorEdit";
}

void TestNavForms::newSaveCancelDelete()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(Values, typed);
    QFETCH(Values, stored);
    QFETCH(QString, editBox);

    m_form = makeForm(formClass);
    m_form->show();
    // The navigator's dataset is the one the form edits, used here to read its state and record
    // count.
    db::DataSet* ds = navigator()->dataSet();
    // ANDs one equality per expected field onto an initially empty filter and counts the matching
    // rows, so it returns 1 only when every stored value matches, e.g. Cidade "São José" and UF
    // "SC" for the city row.
    auto matches = [&] {
        db::Filter f;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            f = f && db::Filter::eq(it.key(), it.value());
        return count(table, f);
    };

    // Cancel drops what was typed.
    press(Button::Insert);
    // The first pass types a full row and then cancels; nothing may reach the table.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        typeText(box(it.key()), it.value());
    press(Button::Cancel);
    QCOMPARE(ds->state(), State::Browse);
    QCOMPARE(count(table), 0);

    press(Button::Insert);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        typeText(box(it.key()), it.value());
    // The second pass posts the same row; it must be stored exactly once, with the expected
    // values.
    press(Button::Post);
    QCOMPARE(ds->state(), State::Browse);
    QCOMPARE(count(table), 1);
    QCOMPARE(matches(), 1);
    QCOMPARE(ds->recordCount(), 1);
    // The boxes show the saved row as stored.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        QCOMPARE(box(it.key())->text(), ds->displayText(box(it.key())->link()->field()));

    // Editing changes the same row.
    press(Button::Edit);
    // Edit is pressed on the saved row, and typing "X" into editBox changes one of its stored
    // fields.
    QCOMPARE(ds->state(), State::Edit);
    typeText(box(editBox), "X");
    press(Button::Post);
    // The count staying at 1 shows that Post updated the row instead of inserting a second one.
    // matches() dropping to 0 shows the edited field no longer holds its old value.
    QCOMPARE(count(table), 1);
    QCOMPARE(matches(), 0);

    // Delete asks first; No keeps the row, Yes removes it.
    m_dialogs.queueAnswer(false);
    // The first queued answer is No, so the delete is abandoned and the row remains.
    press(Button::Delete);
    QCOMPARE(count(table), 1);
    // The second answer is Yes; the row goes from both the table and the dataset.
    m_dialogs.queueAnswer(true);
    press(Button::Delete);
    QCOMPARE(count(table), 0);
    QCOMPARE(ds->recordCount(), 0);
    // Both presses asked the same confirmation, and no other message was shown.
    QCOMPARE(m_dialogs.texts(), (QStringList{"Excluir o registro?", "Excluir o registro?"}));
}

void TestNavForms::refusedSaveKeepsTheRowInEdit_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Values>("typed");
    QTest::addColumn<QString>("messagePart"); // a piece of the data layer's error

    // messagePart is a quoted field name taken from the data layer's error, e.g. 'UF' when the
    // state was left blank.
    QTest::newRow("city without state") << "TFCidades"
                                        << "TbCidade" << Values{{"cidadeEdit", "Osasco"}} << "'UF'";
    QTest::newRow("city without name") << "TFCidades"
                                       << "TbCidade" << Values{{"ufEdit", "sp"}} << "'Cidade'";
    QTest::newRow("sector without code") << "TFSetor"
                                         << "TbSetor" << Values{{"setorEdit", "Setor Sul"}} << "'Cod'";
    // Code 5 is already taken by the sector the test adds first, so this save collides with an
    // existing code.
    QTest::newRow("sector with a used code") << "TFSetor"
                                             << "TbSetor" << Values{{"codEdit", "5"}, {"setorEdit", "Setor Sul"}} << "";
}

void TestNavForms::refusedSaveKeepsTheRowInEdit()
{
    QFETCH(QString, formClass);
    QFETCH(QString, table);
    QFETCH(Values, typed);
    QFETCH(QString, messagePart);

    // Added for every row, city rows included. `before` therefore already counts it when the table
    // is TbSetor.
    addSector(5, "Setor Centro");
    m_form = makeForm(formClass);
    m_form->show();
    db::DataSet* ds = navigator()->dataSet();
    // Captured after the fixture row, so the later comparison shows that the refused Post added
    // nothing.
    const qint64 before = count(table);

    press(Button::Insert);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        typeText(box(it.key()), it.value());
    press(Button::Post);

    // A refused Post leaves the row in Insert instead of discarding it. The typed text is then
    // compared case-insensitively, because the UF box may show "sp" in upper case.
    QCOMPARE(ds->state(), State::Insert);
    QCOMPARE(count(table), before);
    // Exactly one message, of kind "error", explains the refusal.
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("error"));
    QVERIFY2(m_dialogs.transcript().first().text.contains(messagePart), qPrintable(m_dialogs.texts().join('|')));
    // What was typed is still there to be mended.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        QCOMPARE(box(it.key())->text().toUpper(), it.value().toUpper());
    // Post stays enabled, so the user can correct the row and try again.
    QVERIFY(navigator()->button(Button::Post)->isEnabled());
}

void TestNavForms::citiesFormClosesTheSharedTable()
{
    // One stored city gives the form a first row to show once it reopens the table.
    m_db->insert("TbCidade", {{"Cidade", "Campinas"}, {"UF", "SP"}});
    m_dm->TbCidade.close(); // as an earlier visit leaves it
    // Opening the form must reopen TbCidade even though the test closed it.
    m_form = makeForm("TFCidades");
    m_form->show();
    QVERIFY(m_dm->TbCidade.isActive());
    QCOMPARE(box("cidadeEdit")->text(), QStringLiteral("Campinas"));

    // A pending row is dropped with the table.
    press(Button::Insert);
    typeText(box("cidadeEdit"), "Sumaré");
    // Escape closes the form. Closing also closes TbCidade and throws away the pending insert, so
    // only Campinas stays stored.
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    QVERIFY(!m_form->isVisible());
    QVERIFY(!m_dm->TbCidade.isActive());
    QCOMPARE(count("TbCidade"), 1);

    // Other users of the table reopen it through TDm, and it comes back in Browse with no leftover
    // insert.
    m_dm->reopenSharedTables();
    QVERIFY(m_dm->TbCidade.isActive());
    QCOMPARE(m_dm->TbCidade.state(), State::Browse);
}

void TestNavForms::f5OnACityDropDownListsTheNewCity()
{
    // Registers the navigator forms so the combo's F5 handler can open TFCidades by its registered
    // name.
    churches::registerNavigatorForms();
    m_db->insert("TbCidade", {{"Cidade", "Campinas"}, {"UF", "SP"}});
    m_db->insert("TbIgr2", {{"Igreja", "Sede"}});
    // Congregations give the lookup combo a dataset whose CdCidade field it edits.
    db::Table congregations(*m_db, "TbIgr2");
    congregations.open();

    ui::Form host;
    auto* combo = new ui::DbLookupCombo(&host);
    new QVBoxLayout(&host);
    host.layout()->addWidget(combo);
    // The combo lists TbCidade rows by Cidade and stores CdCidade.
    combo->setLookup(*m_db, "TbCidade", "CdCidade", "Cidade");
    combo->bind(&congregations, "CdCidade");
    // Attaches TFCidades as the combo's maintenance form, opened on the shared TDm.
    forms::attachMaintenanceForm(combo, *m_dm, "TFCidades");
    host.show();
    // Only Campinas is listed before F5.
    QCOMPARE(combo->count(), 1);

    bool sharedOpenInside = false;
    bool sawForm = false;
    // The lambda runs while TFCidades is open modally. It records whether the shared table was
    // open, adds Americana through the form's own navigator, and then rejects the form.
    const auto cities = onModal<churches::TFCidades>([&](churches::TFCidades& form) {
        sawForm = true;
        sharedOpenInside = m_dm->TbCidade.isActive();
        auto* nav = REQUIRE_CHILD(ui::DbNavigator, &form, "navigator");
        nav->button(Button::Insert)->click();
        typeText(REQUIRE_CHILD(ui::DbEdit, &form, "cidadeEdit"), "Americana");
        typeText(REQUIRE_CHILD(ui::DbEdit, &form, "ufEdit"), "sp");
        nav->button(Button::Post)->click();
        // Rejecting closes the form, and as in the previous test that closes TbCidade. The checks
        // after F5 therefore need it to have been reopened.
        form.reject();
    });
    // F5 on the combo opens the maintenance form; control returns here only after the modal lambda
    // has closed it.
    QTest::keyClick(combo, Qt::Key_F5);

    QVERIFY(sawForm);
    QVERIFY(sharedOpenInside);
    QVERIFY(m_dialogs.transcript().isEmpty());
    QVERIFY(m_dm->TbCidade.isActive()); // reopened after the form closed it
    QCOMPARE(m_dm->TbCidade.recordCount(), 2);
    QCOMPARE(combo->count(), 2);
    // The combo relists after the form closes, and Americana comes first, so the list is in name
    // order.
    QCOMPARE(combo->itemText(0), QStringLiteral("Americana"));
}

void TestNavForms::fieldFormLeavesTheSharedTableOpen()
{
    m_db->insert("TbCampo", {{"Campo", "Campo Sul"}});
    // Refreshes the shared table so it sees the row inserted directly into the database.
    m_dm->TbCampo.refresh();
    m_form = makeForm("TFCampo");
    m_form->show();
    // The fields form edits TDm's own TbCampo rather than a private copy of it.
    QCOMPARE(navigator()->dataSet(), &m_dm->TbCampo);
    press(Button::Edit);
    typeText(box("campoEdit"), " II");
    // Escape with a half-typed edit closes the form. Unlike the cities form, it leaves TbCampo
    // open, but it drops the pending change.
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    QVERIFY(m_dm->TbCampo.isActive());
    QCOMPARE(m_dm->TbCampo.state(), State::Browse); // the half-typed change is not left pending
    QCOMPARE(m_dm->TbCampo.asString("Campo"), QStringLiteral("Campo Sul"));
}

void TestNavForms::deleteRefusals_data()
{
    QTest::addColumn<QString>("kind"); // "campo" or "setor"
    QTest::addColumn<QString>("setorName");
    QTest::addColumn<QString>("expected");

    // The used field has two congregations; rows for the other field and the one without a field
    // are not counted.
    QTest::newRow("field of two congregations")
        << "campo"
        << ""
        << "Este campo não pode ser excluído: há 2 igreja(s) cadastrada(s) nele.";
    // Transfer letters naming "Setor Norte II" are not counted for "Setor Norte", so names are
    // compared whole, not by prefix.
    QTest::newRow("sector in transfer and recommendation letters")
        << "setor"
        << "Setor Norte"
        << "Este setor não pode ser excluído: ele consta em 2 carta(s) de transferência de setor e 1 carta(s) de "
           "recomendação.";
    // The 28-character name matches a change letter that stores only its first 20 characters,
    // "Setor Metropolitano ", so the sector's name is cut to that length before comparing.
    QTest::newRow("sector in a change letter, name cut to the letter's field")
        << "setor"
        << "Setor Metropolitano Campinas"
        << "Este setor não pode ser excluído: ele consta em 1 carta(s) de mudança.";
    // Every kind of letter is listed, joined with commas and a final "e".
    QTest::newRow("sector in all three letters")
        << "setor"
        << "Leste"
        << "Este setor não pode ser excluído: ele consta em 1 carta(s) de transferência de setor, 1 carta(s) de "
           "recomendação e 1 carta(s) de mudança.";
    // No letter names this sector, so no refusal text is expected.
    QTest::newRow("sector with a name no letter uses") << "setor"
                                                       << "Setor Oeste"
                                                       << "";
    // A sector with no name is not matched by letters whose sector is null or empty.
    QTest::newRow("sector without a name, letters without a sector") << "setor"
                                                                     << ""
                                                                     << "";
}

void TestNavForms::deleteRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, setorName);
    QFETCH(QString, expected);

    // Rows that refer to other fields and sectors must not count.
    const qint64 used = m_db->insert("TbCampo", {{"Campo", "Campo Norte"}});
    // A second field with one congregation, used to check that counts are kept per field.
    const qint64 other = m_db->insert("TbCampo", {{"Campo", "Campo Sul"}});
    m_db->insert("TbIgr2", {{"Igreja", "Sede"}, {"CdCampo", used}});
    m_db->insert("TbIgr2", {{"Igreja", "Vila Nova"}, {"CdCampo", used}});
    m_db->insert("TbIgr2", {{"Igreja", "Jardim"}, {"CdCampo", other}});
    // A congregation without a field is not counted against any field.
    m_db->insert("TbIgr2", {{"Igreja", "Sem campo"}});

    // Every letter gets the same church, member and date; only the sector column differs between
    // them.
    const QVariant date = QDate(2024, 5, 1);
    // Inserts one letter into `table`. A null `name` leaves `field` unset, while an empty string
    // is stored as given.
    auto letter = [&](const QString& table, const QString& field, const QVariant& name) {
        QVariantMap row{{"CdIgreja", 1}, {"CdMembro", 1}, {"Data", date}};
        if (!name.isNull())
            row.insert(field, name);
        m_db->insert(table, row);
    };
    // Two transfer letters to Setor Norte, and one each to Setor Norte II, Leste and none.
    letter("TbTranSet", "ParaSetor", "Setor Norte");
    letter("TbTranSet", "ParaSetor", "Setor Norte");
    letter("TbTranSet", "ParaSetor", "Setor Norte II");
    letter("TbTranSet", "ParaSetor", "Leste");
    letter("TbTranSet", "ParaSetor", QVariant());
    letter("TbCartaRecom", "ParaSetor", "Setor Norte");
    letter("TbCartaRecom", "ParaSetor", "Leste");
    letter("TbCartaRecom", "ParaSetor", QString(""));
    // The change letter's Congregacao holds the first 20 characters of the long sector name.
    letter("TbCartMud", "Congregacao", QString("Setor Metropolitano Campinas").left(20));
    letter("TbCartMud", "Congregacao", "Leste");
    letter("TbCartMud", "Congregacao", QVariant());

    if (kind == "campo") {
        // The used field has two congregations, and the other field one.
        QCOMPARE(churches::campoDeleteRefusal(*m_db, used), expected);
        QCOMPARE(churches::campoDeleteRefusal(*m_db, other),
                 QStringLiteral("Este campo não pode ser excluído: há 1 igreja(s) cadastrada(s) nele."));
        // A new field with no congregation gets an empty refusal, which the forms treat as
        // allowing the delete.
        const qint64 unused = m_db->insert("TbCampo", {{"Campo", "Campo Leste"}});
        QCOMPARE(churches::campoDeleteRefusal(*m_db, unused), QString());
        return;
    }
    // Sector 3 takes the row's name, or no Setor value at all when the row gives none.
    m_db->insert("TbSetor",
                 setorName.isEmpty() ? QVariantMap{{"Cod", 3}} : QVariantMap{{"Cod", 3}, {"Setor", setorName}});
    // A sector whose name only extends a letter's sector name; it must not take that letter's
    // count.
    m_db->insert("TbSetor", {{"Cod", 4}, {"Setor", "Setor Norte II B"}});
    QCOMPARE(churches::setorDeleteRefusal(*m_db, 3), expected);
}

void TestNavForms::guardedDelete_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("message");

    // One congregation on the field makes it refuse the delete.
    QTest::newRow("field in use") << "TFCampo" << true
                                  << "Este campo não pode ser excluído: há 1 igreja(s) cadastrada(s) nele.";
    QTest::newRow("field free") << "TFCampo" << false << "";
    // One recommendation letter naming the sector makes it refuse the delete.
    QTest::newRow("sector in use") << "TFSetor" << true
                                   << "Este setor não pode ser excluído: ele consta em 1 carta(s) de recomendação.";
    QTest::newRow("sector free") << "TFSetor" << false << "";
}

void TestNavForms::guardedDelete()
{
    QFETCH(QString, formClass);
    QFETCH(bool, used);
    QFETCH(QString, message);

    // The form class decides which table and which kind of use the test sets up.
    const bool field = formClass == "TFCampo";
    const QString table = field ? "TbCampo" : "TbSetor";
    if (field) {
        const qint64 cod = m_db->insert("TbCampo", {{"Campo", "Campo Norte"}});
        if (used)
            m_db->insert("TbIgr2", {{"Igreja", "Sede"}, {"CdCampo", cod}});
        // The field row is written directly, so the shared table is refreshed before the form
        // shows it.
        m_dm->TbCampo.refresh();
    } else {
        // Sector 8 is named "Setor Norte", which is the name the recommendation letter refers to.
        addSector(8, "Setor Norte");
        if (used)
            m_db->insert("TbCartaRecom",
                         {{"CdIgreja", 1}, {"CdMembro", 1}, {"Data", QDate(2024, 5, 1)}, {"ParaSetor", "Setor Norte"}});
    }
    m_form = makeForm(formClass);
    m_form->show();
    db::DataSet* ds = navigator()->dataSet();
    // The form must show exactly the one row set up above.
    QCOMPARE(ds->recordCount(), 1);

    // Yes is queued for the confirmation, so whether the row goes depends only on the guard.
    m_dialogs.queueAnswer(true);
    press(Button::Delete);

    // Either way the dataset ends in Browse, with no half-finished delete.
    QCOMPARE(ds->state(), State::Browse);
    // When in use, the confirmation comes first and then the guard's warning, and the row stays.
    // Otherwise only the confirmation appears and the row is removed.
    if (used) {
        QCOMPARE(m_dialogs.texts(), (QStringList{"Excluir o registro?", message}));
        QCOMPARE(m_dialogs.transcript().last().kind, QStringLiteral("warning"));
        QCOMPARE(count(table), 1);
        QCOMPARE(ds->recordCount(), 1);
    } else {
        QCOMPARE(m_dialogs.texts(), QStringList{"Excluir o registro?"});
        QCOMPARE(count(table), 0);
        QCOMPARE(ds->recordCount(), 0);
    }
}

void TestNavForms::fieldGuardGoesWithTheForm()
{
    // The shared field table stays open after a form is freed: the guard of a freed form neither dangles nor
    // speaks twice.
    const qint64 used = m_db->insert("TbCampo", {{"Campo", "Campo Norte"}});
    // A second field with no congregation, removable once the guard lets it through.
    m_db->insert("TbCampo", {{"Campo", "Campo Sul"}});
    m_db->insert("TbIgr2", {{"Igreja", "Sede"}, {"CdCampo", used}});
    // Refreshes the shared table so it sees the directly inserted rows.
    m_dm->TbCampo.refresh();
    // Two forms are opened, rejected and destroyed in turn, while TbCampo stays open in TDm.
    for (int visit = 0; visit < 2; ++visit) {
        m_form = makeForm("TFCampo");
        m_form->show();
        m_form->reject();
        m_form.reset();
    }
    // Only this third form is alive when the deletes run.
    m_form = makeForm("TFCampo");
    m_form->show();
    // Deletes go straight through the shared table, not the navigator, so no confirmation is asked
    // and only the guard can speak.
    db::Table& fields = m_dm->TbCampo;
    QVERIFY(fields.locate(db::Filter::eq("CodCampo", used)));
    // remove() returns false for the used field, and exactly one warning shows that only the live
    // form's guard answered.
    QVERIFY(!fields.remove());
    QCOMPARE(m_dialogs.texts(), QStringList{"Este campo não pode ser excluído: há 1 igreja(s) cadastrada(s) nele."});
    QVERIFY(fields.locate(db::Filter::eq("Campo", "Campo Sul")));
    // The unused field is removed without any further message, leaving Campo Norte as the one row.
    QVERIFY(fields.remove());
    QCOMPARE(count("TbCampo"), 1);
}

void TestNavForms::registersTheFiveForms()
{
    const QStringList forms{"TFCidades", "TFNacion", "TFCampo", "TFSetor", "TFCadMinist"};
    // Cleanup removed these names, so none is registered before registerNavigatorForms runs.
    for (const QString& f : forms)
        QVERIFY(!forms::FormRegistry::has(f));
    // Registration adds all five names, including TFCadMinist, which this file does not build
    // directly.
    churches::registerNavigatorForms();
    for (const QString& f : forms)
        QVERIFY2(forms::FormRegistry::has(f), qPrintable(f));

    // Each opens modally as the form it names.
    for (const QString& f : forms) {
        // Each pass records the object name of the widget that opens modally for one registered
        // name.
        QString seen;
        // Watches for the form registered as `f` and closes it at once, so FormRegistry::open
        // returns.
        const auto form = onModal(f, [&](QWidget& w) {
            seen = w.objectName();
            w.close();
        });
        // open reports success, and the widget it showed must carry the registered name as its
        // object name.
        QVERIFY(forms::FormRegistry::open(f, forms::FormRequest{*m_dm, nullptr, {}}));
        QCOMPARE(seen, f);
    }
}

QTEST_MAIN(TestNavForms)
#include "tst_navforms.moc"
