/*
 * Qt Test cases for the property register TFCadPatr and its inventory and tag printouts from
 * TFPrintPatrimonio. The form has register, printing and consultation pages. The tests check how
 * the page, the ministry choice, the all-ministries box and the congregation choice filter the
 * item list, and that changing page drops a pending edit. Other tests open the form through
 * FormRegistry menu entries, refresh the shared ministry list after F5 opens the ministry
 * register, and check where the printouts place each text. init seeds a pastor for Sede and three
 * ministries in the two-congregation fixture; cleanup tears everything down after each test.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "TwoCongregations.h"
#include "agenda/TFCadPatr.h"
#include "agenda/TFPrintPatrimonio.h"
#include "churches/TFCadMinist.h"
#include "forms/CongregationScope.h"
#include "forms/FormRegistry.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRowCombo.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

using agenda::TFCadPatr;
using agenda::TFPrintPatrimonio;
using Entry = ui::ScriptedDialogs::Entry;
using State = db::DataSet::State;

namespace {

// Fixed moment for the clock and the printouts; the inventory header prints it as day/month/year
// with the time.
const QDateTime Now(QDate(2026, 5, 20), QTime(16, 45, 0));
// Name of the property items table, used for inserts, counts and lookups.
const QString Patrim = QStringLiteral("TbPatrim");

Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

// Lists the Nome field row by row, so comparisons check both the items and their order.
QStringList names(const db::DataSet& items)
{
    QStringList out;
    for (int row = 0; row < items.recordCount(); ++row)
        out << items.valueAt(row, QStringLiteral("Nome")).toString();
    return out;
}

} // namespace

class TestProperty : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void filtersFollowPageAndChoice_data();
    void filtersFollowPageAndChoice();
    void changingPageDiscardsThePendingItem_data();
    void changingPageDiscardsThePendingItem();
    void consultationListsEveryCongregation();
    void newItemNeedsACongregation();
    void newItemTakesTheCongregationAndSavesInAConsultOnlyRun();
    void alterOnAnEmptyListStartsNothing();
    void printingAnEmptyListIsRefused();
    void menuEntriesOpenTheirPage_data();
    void menuEntriesOpenTheirPage();
    void departmentF5RefreshesTheSharedMinistries();

    void inventoryListsTheItemsShownInBlocks();
    void tagsCarryTheSixItemsOnFourLines();

private:
    // Inserts an item with a quantity of 1 and an empty person in charge unless given, and returns
    // its key for later lookups and printed codes.
    qint64 addItem(int congregation, const QString& name, int ministry, const QString& responsible = {},
                   double quantity = 1);
    [[nodiscard]] bool openForm();
    // An empty filter deletes every congregation row, while the items that point at them stay in
    // TbPatrim.
    void removeCongregations() { m_db->remove(QStringLiteral("TbIgr2"), {}); }
    void runStep(const QString& step);

    std::unique_ptr<TwoCongregations> m_church;
    db::Database* m_db = nullptr;
    forms::TDm* m_dm = nullptr;
    std::unique_ptr<TFCadPatr> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    int m_sede = 0, m_norte = 0;
    // Keys of the three ministries seeded in init.
    int m_louvor = 0, m_jovens = 0, m_infantil = 0;
};

void TestProperty::init()
{
    // This fixture gets no shell, since nothing here opens a URL.
    m_church = std::make_unique<TwoCongregations>(m_dialogs, &m_clock);
    m_db = &m_church->db();
    m_sede = m_church->sede();
    m_norte = m_church->norte();
    // The pastor is linked to Sede through CdPastor, which is what the inventory header prints
    // after "Pastor:".
    const qint64 pastor = m_db->insert(QStringLiteral("TbCad"), {{"Nome", "Pr. Jonas Ribeiro"}});
    m_db->update(QStringLiteral("TbIgr2"), db::Filter::eq(QStringLiteral("Reg2"), m_sede), {{"CdPastor", pastor}});
    // Named so that "Infantil" comes first: the shared ministry table's first row is the current one.
    m_infantil = int(m_db->insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Infantil"}}));
    // Inserted in name order, so the ministry table reads Infantil, Jovens, Louvor.
    m_jovens = int(m_db->insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Jovens"}}));
    m_louvor = int(m_db->insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Louvor"}}));
    m_dm = &m_church->dm();
}

void TestProperty::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm = nullptr;
    m_db = nullptr;
    m_church.reset();
    m_dialogs.clear();
    // Removes the registration that departmentF5RefreshesTheSharedMinistries adds, so later tests
    // start without it.
    forms::FormRegistry::remove(QStringLiteral("TFCadMinist"));
}

qint64 TestProperty::addItem(int congregation, const QString& name, int ministry, const QString& responsible,
                             double quantity)
{
    return m_db->insert(Patrim, {{"Nome", name},
                                 {"Quantidade", quantity},
                                 {"CdMinist", ministry},
                                 {"CodIgr2", congregation},
                                 {"Responsavel", responsible}});
}

bool TestProperty::openForm()
{
    m_form = std::make_unique<TFCadPatr>(*m_dm);
    return showActive(*m_form);
}

// One user step on the form: "page:N", "todos", "ministry:<name>", "church:<name>".
void TestProperty::runStep(const QString& step)
{
    const QString arg = step.section(u':', 1);
    if (step.startsWith(QLatin1String("page:"))) {
        REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(arg.toInt());
    } else if (step == QLatin1String("todos")) {
        REQUIRE_CHILD(QCheckBox, m_form.get(), "todosMinisteriosCheck")->click();
    } else if (step.startsWith(QLatin1String("ministry:"))) {
        chooseText(REQUIRE_CHILD(ui::DbRowCombo, m_form.get(), "ministeriosCombo"), arg);
    } else if (step.startsWith(QLatin1String("church:"))) {
        chooseText(REQUIRE_CHILD(forms::LookupIgreja, m_form.get(), "igrejaCombo"), arg);
    } else {
        // QFAIL only returns from runStep, so callers check QTest::currentTestFailed() themselves.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void TestProperty::filtersFollowPageAndChoice_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // in name order

    // Sede: Bateria (Louvor), Cadeira (Infantil), Mesa (Infantil), Violão (Louvor); Norte: Banco (Louvor).
    QTest::newRow("register page: the congregation's items")
        << QStringList{} << QStringList{"Bateria", "Cadeira", "Mesa", "Violão"};
    // The printing page filters by the current ministry, which is Infantil at start.
    QTest::newRow("printing page: the current ministry") << QStringList{"page:1"} << QStringList{"Cadeira", "Mesa"};
    QTest::newRow("printing page: all ministries")
        << QStringList{"page:1", "todos"} << QStringList{"Bateria", "Cadeira", "Mesa", "Violão"};
    QTest::newRow("picking a ministry clears all ministries")
        << QStringList{"page:1", "todos", "ministry:Louvor"} << QStringList{"Bateria", "Violão"};
    QTest::newRow("a ministry without items") << QStringList{"page:1", "ministry:Jovens"} << QStringList{};
    // Changing congregation keeps the chosen ministry (Louvor), so only Norte's Louvor item
    // remains.
    QTest::newRow("another congregation keeps the ministry chosen")
        << QStringList{"page:1", "ministry:Louvor", "church:Congregação Norte"} << QStringList{"Banco"};
    QTest::newRow("another congregation keeps all ministries")
        << QStringList{"page:1", "todos", "church:Congregação Norte"} << QStringList{"Banco"};
    QTest::newRow("back on the register page after printing")
        << QStringList{"page:1", "ministry:Louvor", "page:0"} << QStringList{"Bateria", "Cadeira", "Mesa", "Violão"};
    QTest::newRow("showing the printing page again forgets all ministries")
        << QStringList{"page:1", "todos", "page:0", "page:1"} << QStringList{"Cadeira", "Mesa"};
    // "nochurch" first: the congregations were removed, the items stayed behind.
    QTest::newRow("no congregation: register page") << QStringList{"nochurch"} << QStringList{};
    QTest::newRow("no congregation: all ministries") << QStringList{"nochurch", "page:1", "todos"} << QStringList{};
    QTest::newRow("no congregation: back from printing")
        << QStringList{"nochurch", "page:1", "ministry:Louvor", "page:0"} << QStringList{};
}

void TestProperty::filtersFollowPageAndChoice()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    addItem(m_sede, QStringLiteral("Violão"), m_louvor);
    addItem(m_sede, QStringLiteral("Cadeira"), m_infantil);
    addItem(m_sede, QStringLiteral("Bateria"), m_louvor);
    addItem(m_sede, QStringLiteral("Mesa"), m_infantil);
    addItem(m_norte, QStringLiteral("Banco"), m_louvor);
    // runStep does not know "nochurch", so it is consumed here and turned into removing the
    // congregations before the form opens.
    if (steps.value(0) == QLatin1String("nochurch")) {
        steps.removeFirst();
        removeCongregations();
    }
    QVERIFY(openForm());
    for (const QString& step : steps) {
        runStep(step);
        // Stops at the first failed step so the final comparison does not hide the step's own
        // message.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(names(m_form->items()), expected);
    // No filter change may show a message box.
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestProperty::changingPageDiscardsThePendingItem_data()
{
    // The button that starts the pending change, and the page then shown; a negative page is
    // mapped to the consultation index.
    QTest::addColumn<QString>("start"); // the toolbar button
    QTest::addColumn<int>("page");
    QTest::newRow("edit, then printing") << "alterarButton" << 1;
    QTest::newRow("edit, then consultation") << "alterarButton" << 2;
    QTest::newRow("new item, then printing") << "adicionarButton" << 1;
    QTest::newRow("new item, then consultar") << "adicionarButton" << -1;
}

void TestProperty::changingPageDiscardsThePendingItem()
{
    QFETCH(QString, start);
    QFETCH(int, page);
    const qint64 mesa = addItem(m_sede, QStringLiteral("Mesa"), m_infantil);
    QVERIFY(openForm());
    REQUIRE_CHILD(QToolButton, m_form.get(), start)->click();
    // Both buttons put the items into an editing state before the name is changed.
    QVERIFY(m_form->items().isEditing());
    auto* nome = REQUIRE_CHILD(QLineEdit, m_form.get(), "nomeEdit");
    nome->clear();
    typeText(nome, QStringLiteral("Mesa nova"));
    auto* consultar = REQUIRE_CHILD(QToolButton, m_form.get(), "consultarButton");
    QVERIFY(!consultar->isEnabled()); // browse-only, with the navigator and the grid
    QVERIFY(!REQUIRE_CHILD(QPushButton, m_form.get(), "impressaoButton")->isEnabled());
    QVERIFY(!REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->isEnabled());
    auto* pages = REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas");
    pages->setCurrentIndex(page < 0 ? 2 : page);
    // Changing page cancels the pending change: the state is Browse, the table still has one row,
    // and the stored name is unchanged.
    QCOMPARE(m_form->items().state(), State::Browse);
    QCOMPARE(m_db->count(Patrim), 1);
    QCOMPARE(m_db->lookup(Patrim, "Cod", mesa, "Nome").toString(), QStringLiteral("Mesa"));
    // Consultar is enabled again once browsing.
    QVERIFY(consultar->isEnabled());
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestProperty::consultationListsEveryCongregation()
{
    addItem(m_sede, QStringLiteral("Violão"), m_louvor, QStringLiteral("Paulo"));
    addItem(m_norte, QStringLiteral("Banco"), m_jovens, QStringLiteral("Rita"));
    QVERIFY(openForm());
    REQUIRE_CHILD(QToolButton, m_form.get(), "consultarButton")->click();
    // Consultar switches to the consultation page.
    QCOMPARE(REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->currentIndex(), int(TFCadPatr::Consultation));
    // Added by another program while the form was open: the page reads the list again when shown.
    addItem(m_norte, QStringLiteral("Armário"), m_infantil);
    // Leaving and showing the consultation page again is what makes it read the list anew.
    runStep(QStringLiteral("page:0"));
    runStep(QStringLiteral("page:2"));
    const db::Table& all = m_form->allItems();
    // The consultation list spans both congregations in name order; row 1 is Banco, with its
    // congregation and ministry names joined in, and row 2 is Violão from Sede.
    QCOMPARE(names(all), (QStringList{"Armário", "Banco", "Violão"}));
    QCOMPARE(all.valueAt(1, QStringLiteral("Igreja")).toString(), QStringLiteral("Congregação Norte"));
    QCOMPARE(all.valueAt(1, QStringLiteral("Ministerio")).toString(), QStringLiteral("Jovens"));
    QCOMPARE(all.valueAt(2, QStringLiteral("Igreja")).toString(), QStringLiteral("Sede Central"));
    // Whichever congregation is chosen, and with the navigator following the page.
    runStep(QStringLiteral("church:Congregação Norte"));
    // Choosing a congregation does not filter the consultation list.
    QCOMPARE(all.recordCount(), 3);
    auto* navigator = REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator");
    // On the consultation page the navigator drives allItems; pressing Last moves it to row 2
    // while the register list stays on row 0.
    QCOMPARE(navigator->dataSet(), static_cast<db::DataSet*>(&m_form->allItems()));
    navigator->press(ui::DbNavigator::Button::Last);
    QCOMPARE(all.recNo(), 2);
    QCOMPARE(m_form->items().recNo(), 0);
    runStep(QStringLiteral("page:0"));
    // Back on the register page the navigator follows items, which now holds Norte's two items,
    // including the one added while the form was open.
    QCOMPARE(navigator->dataSet(), static_cast<db::DataSet*>(&m_form->items()));
    QCOMPARE(names(m_form->items()), (QStringList{"Armário", "Banco"}));
}

void TestProperty::newItemNeedsACongregation()
{
    removeCongregations();
    QVERIFY(openForm());
    // With no congregations the selector opens with nothing chosen.
    QCOMPARE(REQUIRE_CHILD(forms::LookupIgreja, m_form.get(), "igrejaCombo")->currentIndex(), -1);
    runStep(QStringLiteral("page:1"));
    REQUIRE_CHILD(QToolButton, m_form.get(), "adicionarButton")->click();
    // Adding from the printing page without a congregation is refused with one message, the state
    // stays Browse and focus goes to the selector.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Defina a igreja para o cadastro!"))});
    QCOMPARE(m_form->items().state(), State::Browse);
    QVERIFY(REQUIRE_CHILD(forms::LookupIgreja, m_form.get(), "igrejaCombo")->hasFocus());
    QCOMPARE(m_db->count(Patrim), 0);
}

void TestProperty::newItemTakesTheCongregationAndSavesInAConsultOnlyRun()
{
    // The property register leaves the consult-only test out.
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", Now.date()}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
    QVERIFY(openForm());
    runStep(QStringLiteral("church:Congregação Norte"));
    runStep(QStringLiteral("page:2"));
    // Adding from the consultation page switches to the register page, starts an insert and puts
    // focus on the quantity.
    REQUIRE_CHILD(QToolButton, m_form.get(), "adicionarButton")->click();
    QCOMPARE(REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->currentIndex(), int(TFCadPatr::Register));
    QCOMPARE(m_form->items().state(), State::Insert);
    QVERIFY(REQUIRE_CHILD(QLineEdit, m_form.get(), "quantidadeEdit")->hasFocus());
    typeText(REQUIRE_CHILD(QLineEdit, m_form.get(), "quantidadeEdit"), QStringLiteral("2"));
    typeText(REQUIRE_CHILD(QLineEdit, m_form.get(), "nomeEdit"), QStringLiteral("Teclado"));
    chooseText(REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), "cdMinistCombo"), QStringLiteral("Louvor"));
    REQUIRE_CHILD(QToolButton, m_form.get(), "salvarButton")->click();
    QCOMPARE(m_form->items().state(), State::Browse);
    QVERIFY(m_dialogs.transcript().isEmpty());
    // A separate Table over TbPatrim reads what was stored, independent of the form's data set.
    db::Table stored(*m_db, Patrim);
    stored.open();
    QCOMPARE(stored.recordCount(), 1);
    // The stored row took Norte from the selector, Louvor from the ministry lookup and 2 from the
    // typed quantity.
    QCOMPARE(stored.value(QStringLiteral("CodIgr2")).toInt(), m_norte);
    QCOMPARE(stored.value(QStringLiteral("CdMinist")).toInt(), m_louvor);
    QCOMPARE(stored.value(QStringLiteral("Quantidade")).toDouble(), 2.0);

    // "Alterar" puts the cursor in the name.
    REQUIRE_CHILD(QToolButton, m_form.get(), "alterarButton")->click();
    // Alterar starts an edit and cancelling returns to Browse.
    QCOMPARE(m_form->items().state(), State::Edit);
    QVERIFY(REQUIRE_CHILD(QLineEdit, m_form.get(), "nomeEdit")->hasFocus());
    REQUIRE_CHILD(QToolButton, m_form.get(), "cancelarButton")->click();
    QCOMPARE(m_form->items().state(), State::Browse);
}

void TestProperty::alterOnAnEmptyListStartsNothing()
{
    // The only item belongs to Norte, so the list of Sede, shown at start, is empty.
    addItem(m_norte, QStringLiteral("Banco"), m_louvor);
    QVERIFY(openForm());
    QVERIFY(m_form->items().isEmpty());
    REQUIRE_CHILD(QToolButton, m_form.get(), "alterarButton")->click();
    // Alterar on an empty list stays in Browse, and typing in the name field afterwards still
    // starts no edit.
    QCOMPARE(m_form->items().state(), State::Browse);
    typeText(REQUIRE_CHILD(QLineEdit, m_form.get(), "nomeEdit"), QStringLiteral("X"));
    QCOMPARE(m_form->items().state(), State::Browse);
    QVERIFY(m_dialogs.transcript().isEmpty());
    QCOMPARE(m_db->count(Patrim), 1);
}

void TestProperty::printingAnEmptyListIsRefused()
{
    addItem(m_sede, QStringLiteral("Violão"), m_louvor);
    QVERIFY(openForm());
    runStep(QStringLiteral("page:1")); // Infantil: nothing
    REQUIRE_CHILD(QPushButton, m_form.get(), "impressaoButton")->click();
    // Both the report and the tag button are refused with the same message, one each.
    REQUIRE_CHILD(QPushButton, m_form.get(), "etiquetaButton")->click();
    const Entry refusal = info(QStringLiteral("Não existe registros para impressão!"));
    QCOMPARE(m_dialogs.transcript(), QList<Entry>({refusal, refusal}));
}

void TestProperty::menuEntriesOpenTheirPage_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("page");
    // Cadastro and the toolbar button open the register page, Consultas the consultation page, and
    // both Relatórios and Etiqueta the printing page.
    QTest::newRow("Cadastro") << "patrimonioAction" << int(TFCadPatr::Register);
    QTest::newRow("toolbar") << "patrimonioButton" << int(TFCadPatr::Register);
    QTest::newRow("Consultas") << "consPatrimonioAction" << int(TFCadPatr::Consultation);
    QTest::newRow("Relatórios") << "relPatrimonioAction" << int(TFCadPatr::Printing);
    QTest::newRow("Etiqueta") << "etqPatrimonioAction" << int(TFCadPatr::Printing);
}

void TestProperty::menuEntriesOpenTheirPage()
{
    QFETCH(QString, entry);
    QFETCH(int, page);
    addItem(m_sede, QStringLiteral("Violão"), m_louvor);
    addItem(m_norte, QStringLiteral("Banco"), m_louvor);
    // Registers the form's open function under its name so FormRegistry::open can pass the entry
    // name in the FormRequest.
    forms::FormRegistry::add(QStringLiteral("TFCadPatr"), &TFCadPatr::open);
    int shown = -1;
    QStringList listed;
    {
        // Runs when the modal TFCadPatr shows: it records the page and the list for that page,
        // then rejects to close the dialog.
        const auto form = onModal<TFCadPatr>([&](TFCadPatr& f) {
            shown = REQUIRE_CHILD(QTabWidget, &f, "paginas")->currentIndex();
            QTest::qWait(50); // the activation that applies the congregation is still queued
            listed = names(page == TFCadPatr::Consultation ? f.allItems() : f.items());
            f.reject();
        });
        QVERIFY(forms::FormRegistry::open(QStringLiteral("TFCadPatr"), forms::FormRequest{*m_dm, nullptr, entry}));
    }
    forms::FormRegistry::remove(QStringLiteral("TFCadPatr"));
    QCOMPARE(shown, page);
    // Register page: Sede's item; consultation page: every item in name order; printing page:
    // nothing, since no item belongs to Infantil.
    const QStringList expected = page == TFCadPatr::Register       ? QStringList{"Violão"}
                                 : page == TFCadPatr::Consultation ? QStringList{"Banco", "Violão"}
                                                                   : QStringList{}; // Infantil is current
    QCOMPARE(listed, expected);
}

void TestProperty::departmentF5RefreshesTheSharedMinistries()
{
    // Registers the ministry register so F5 on the ministry combo can open it.
    forms::FormRegistry::add<churches::TFCadMinist>(QStringLiteral("TFCadMinist"));
    QVERIFY(openForm());
    auto* departamento = REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), "cdMinistCombo");
    QCOMPARE(departamento->toolTip(), QStringLiteral("F5 - Cadastro de novo ministério"));
    {
        // While the ministry register is open a new ministry is inserted, then the dialog is
        // closed without saving anything through it.
        const auto ministries = onModal<churches::TFCadMinist>([&](churches::TFCadMinist& f) {
            m_db->insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Diaconia"}});
            f.reject();
        });
        departamento->setFocus();
        // F5 needs the combo to have focus.
        QTest::keyClick(departamento, Qt::Key_F5);
    }
    // After the dialog closes the combo lists the new ministry, and the shared ministry table in
    // TDm holds all four rows.
    QVERIFY(comboItems(departamento).contains(QStringLiteral("Diaconia")));
    QCOMPARE(m_dm->TbMinist1.recordCount(), 4);
    runStep(QStringLiteral("page:1"));
    // The printing page's ministry combo reads the same refreshed table, in name order.
    QCOMPARE(comboItems(REQUIRE_CHILD(ui::DbRowCombo, m_form.get(), "ministeriosCombo")),
             (QStringList{"Diaconia", "Infantil", "Jovens", "Louvor"}));
}

void TestProperty::inventoryListsTheItemsShownInBlocks()
{
    // Violão has a fractional quantity; Bateria also gets a state and a place, so every block
    // field has a value to look for.
    const qint64 violao = addItem(m_sede, QStringLiteral("Violão"), m_louvor, QStringLiteral("Paulo"), 2.5);
    const qint64 bateria = addItem(m_sede, QStringLiteral("Bateria"), m_louvor, QStringLiteral("Rita"), 1);
    m_db->update(Patrim, db::Filter::eq(QStringLiteral("Cod"), bateria), {{"Estado", "Bom"}, {"Local", "Templo"}});
    addItem(m_sede, QStringLiteral("Cadeira"), m_infantil, QStringLiteral("Ana"), 40);
    addItem(m_norte, QStringLiteral("Banco"), m_louvor);
    QVERIFY(openForm());
    runStep(QStringLiteral("page:1"));
    // Louvor on the printing page leaves Bateria and Violão; Cadeira (Infantil) and Banco (Norte)
    // must not print.
    runStep(QStringLiteral("ministry:Louvor"));
    const report::RenderedDocument doc =
        TFPrintPatrimonio::inventory(*m_db, m_form->items(), m_form->scope()->code(), Now);

    QCOMPARE(doc.pages.size(), 1);
    // The inventory uses US Letter, not A4.
    QCOMPARE(doc.pageSize.id(), QPageSize::Letter);
    const QVector<reporttest::Placed> texts = reporttest::texts(doc);
    QStringList all;
    for (const reporttest::Placed& t : texts)
        all << t.text;
    // Header texts, including the record count of 2 and the clock timestamp.
    for (const char* wanted :
         {"Igreja Matriz da Paz", "Igreja:", "Sede Central", "Pastor:", "Pr. Jonas Ribeiro",
          "Secretaria de igrejas - Listagem do Patrimônio", "Registros: 2", "Página: 1", "20/05/2026 16:45:00"})
        QVERIFY2(all.contains(QString::fromUtf8(wanted)), wanted);
    QVERIFY(!all.contains(QStringLiteral("Cadeira")));
    QVERIFY(!all.contains(QStringLiteral("Banco")));

    // A block per item in name order: the code and name, then quantity, state, ministry, person in charge, place.
    const auto bateriaName = reporttest::findText(doc, QStringLiteral("Bateria"));
    const auto violaoName = reporttest::findText(doc, QStringLiteral("Violão"));
    QVERIFY(bateriaName && violaoName);
    // Bateria's block comes first, so blocks follow name order.
    QVERIFY(bateriaName->item.rect.top() < violaoName->item.rect.top());
    // Returns the rect of a text whose top lies within 0.1 of the given value, or a null rect when
    // none does.
    const auto at = [&](const QString& text, double top) {
        for (const reporttest::Placed& t : texts)
            if (t.text == text && std::abs(t.rect.top() - top) < 0.1)
                return t.rect;
        return QRectF();
    };
    // Each block's lines are 4.6 apart: code and name, then quantity and state at +4.6, ministry
    // and person at +9.2, and place at +13.8.
    const double line = violaoName->item.rect.top();
    QVERIFY(!at(QStringLiteral("Codigo:"), line).isNull());
    QVERIFY(!at(QString::number(violao), line).isNull());
    // A quantity of 2.5 prints with a decimal comma.
    const QRectF quantity = at(QStringLiteral("2,5"), line + 4.6);
    QVERIFY(!quantity.isNull());
    QVERIFY(!at(QStringLiteral("Quantidade:"), line + 4.6).isNull());
    QVERIFY(!at(QStringLiteral("Louvor"), line + 9.2).isNull());
    QVERIFY(!at(QStringLiteral("Paulo"), line + 9.2).isNull());
    QVERIFY(!at(QStringLiteral("Ministério:"), line + 9.2).isNull());
    QVERIFY(!at(QStringLiteral("Responsável:"), line + 9.2).isNull());
    QVERIFY(!at(QStringLiteral("Local:"), line + 13.8).isNull());
    const double bateriaLine = bateriaName->item.rect.top();
    QVERIFY(!at(QStringLiteral("1"), bateriaLine + 4.6).isNull()); // a whole quantity prints without decimals
    QVERIFY(!at(QStringLiteral("Bom"), bateriaLine + 4.6).isNull());
    QVERIFY(!at(QStringLiteral("Templo"), bateriaLine + 13.8).isNull());
}

void TestProperty::tagsCarryTheSixItemsOnFourLines()
{
    // Calibration shifts tags 2 right and 1 down, with both other tag settings at zero.
    m_db->update(QStringLiteral("TbConFig"), {},
                 {{"EtiqLeft", 2}, {"EtiqTop", 1}, {"EtiqEpaco", 0}, {"EtiqAltura", 0}});
    const qint64 violao = addItem(m_sede, QStringLiteral("Violão"), m_louvor, QStringLiteral("Paulo"));
    const qint64 cadeira = addItem(m_sede, QStringLiteral("Cadeira"), m_infantil, QStringLiteral("Ana"));
    const qint64 bateria = addItem(m_sede, QStringLiteral("Bateria"), m_louvor, QStringLiteral("Rita"));
    QVERIFY(openForm());
    runStep(QStringLiteral("page:1"));
    // All ministries on the printing page gives the three Sede items in name order: Bateria,
    // Cadeira, Violão.
    runStep(QStringLiteral("todos"));
    const report::RenderedDocument doc = TFPrintPatrimonio::tags(*m_db, m_form->items(), m_form->scope()->code(), Now);
    QCOMPARE(doc.pages.size(), 1);
    // Across, then down: Bateria, Cadeira on the first row, Violão under Bateria; calibrated 2 mm right, 1 down.
    struct Tag {
        qint64 code;
        QString name, ministry, person;
        double left, top;
    };
    // A tag's origin is 4 across and 12.5 down plus the calibration, giving 6 and 13.5.
    const double left = 4 + 2, top = 12.5 + 1;
    // The second column starts 109.9 further right and the second row 25.4 lower, so Violão, the
    // third tag, starts the second row under Bateria.
    const QList<Tag> tags{{bateria, "Bateria", "Louvor", "Rita", left, top},
                          {cadeira, "Cadeira", "Infantil", "Ana", left + 109.9, top},
                          {violao, "Violão", "Louvor", "Paulo", left, top + 25.4}};
    const QVector<reporttest::Placed> texts = reporttest::texts(doc);
    // True when the text sits within 0.1 of both the given left and top.
    const auto placed = [&](const QString& text, double x, double y) {
        for (const reporttest::Placed& t : texts)
            if (t.text == text && std::abs(t.rect.left() - x) < 0.1 && std::abs(t.rect.top() - y) < 0.1)
                return true;
        return false;
    };
    // The person in charge prints half of 97.9, that is 48.95, right of the tag's left edge.
    const double half = 97.9 / 2;
    for (const Tag& t : tags) {
        // Six texts per tag, 2.4, 7.4, 12.4 and 17.5 below its top: the heading, the congregation,
        // the code with the name 14 to its right, and the ministry with the person.
        QVERIFY2(placed(QStringLiteral("Patrimônio da Igreja"), t.left, t.top + 2.4), qPrintable(t.name));
        QVERIFY2(placed(QStringLiteral("Sede Central"), t.left, t.top + 7.4), qPrintable(t.name));
        QVERIFY2(placed(QString::number(t.code), t.left, t.top + 12.4), qPrintable(t.name));
        QVERIFY2(placed(t.name, t.left + 14, t.top + 12.4), qPrintable(t.name));
        QVERIFY2(placed(t.ministry, t.left, t.top + 17.5), qPrintable(t.name));
        QVERIFY2(placed(t.person, t.left + half, t.top + 17.5), qPrintable(t.name));
    }
    // Three tags of six texts each means nothing else was printed on the page.
    QCOMPARE(texts.size(), 3 * 6);
}

QTEST_MAIN(TestProperty)
#include "tst_property.moc"
