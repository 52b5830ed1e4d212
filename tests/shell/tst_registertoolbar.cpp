/*
 * Tests RegisterToolbar, which drives a db::Table on a ui::Form through add, alter, delete, save
 * and cancel, and reports each step with signals. The table-driven test runs a string of presses
 * and checks four things: the signals heard, the table's end state, the rows added to TbBairro,
 * and the number of dialogs shown. A TbAcesso row whose Login is false turns the user
 * consult-only. In that case, each edit press shows dialogs ending with "Procedimento não
 * autorizado!", unless setSavesInConsultOnly allows it. The remaining tests cover extra
 * browse-only widgets and the close button.
 */
#include "TestInstallation.h"
#include "forms/RegisterToolbar.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QToolButton>
#include <QtTest>

#include <memory>

using forms::RegisterToolbar;
using Action = RegisterToolbar::Action;
using State = db::DataSet::State;

// Each slot gets a fresh installation from init; the forms and tables are local to each test.
class TestRegisterToolbar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pressesAndWhatTheyTell_data();
    void pressesAndWhatTheyTell();
    void consultOnlyRunSavesWhereTheRegisterAllowsIt();
    void extraBrowseOnlyWidgetsFollowTheState();
    void closeButtonClosesTheForm();

private:
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    ui::ScriptedDialogs m_dialogs;
};

void TestRegisterToolbar::init()
{
    // Built with the scripted dialogs, whose transcript counts the messages each press shows.
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
}

void TestRegisterToolbar::cleanup()
{
    m_db = nullptr;
    m_installation.reset();
}

// A trace: "required field empty" presses "as", which adds, then saves with Bairro blank. The save
// fails with one message, no "saved" is heard, and the table stays in Insert. The consult-only
// rows hear nothing and see two dialogs.
void TestRegisterToolbar::pressesAndWhatTheyTell_data()
{
    QTest::addColumn<bool>("deleteVariant");
    QTest::addColumn<bool>("consultOnly");
    QTest::addColumn<QString>("presses"); // a add, l alter, d delete, t type text, s save, c cancel
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("endState");
    QTest::addColumn<int>("rowsAdded");
    QTest::addColumn<int>("messages");

    QTest::newRow("add, type, save") << false << false << "ats"
                                     << QStringList{"aboutToStart add", "started add", "saved"} << "Browse" << 1 << 0;
    QTest::newRow("add, cancel") << false << false << "atc"
                                 << QStringList{"aboutToStart add", "started add", "cancelled"} << "Browse" << 0 << 0;
    QTest::newRow("alter, save") << false << false << "lts"
                                 << QStringList{"aboutToStart alter", "started alter", "saved"} << "Browse" << 0 << 0;
    QTest::newRow("required field empty")
        << false << false << "as" << QStringList{"aboutToStart add", "started add"} << "Insert" << 0 << 1;
    QTest::newRow("save and cancel with nothing pending")
        << false << false << "sc" << QStringList{} << "Browse" << 0 << 0;
    QTest::newRow("delete asks the form")
        << true << false << "d" << QStringList{"deleteRequested"} << "Browse" << 0 << 0;
    QTest::newRow("consult-only add") << false << true << "a" << QStringList{} << "Browse" << 0 << 2;
    QTest::newRow("consult-only alter") << false << true << "l" << QStringList{} << "Browse" << 0 << 2;
    QTest::newRow("consult-only delete") << true << true << "d" << QStringList{} << "Browse" << 0 << 2;
}

void TestRegisterToolbar::pressesAndWhatTheyTell()
{
    QFETCH(bool, deleteVariant);
    QFETCH(bool, consultOnly);
    QFETCH(QString, presses);
    QFETCH(QStringList, expected);
    QFETCH(QString, endState);
    QFETCH(int, rowsAdded);
    QFETCH(int, messages);

    // One Centro row gives alter and delete a current row. The TbAcesso Login value is the
    // negation of consultOnly, so true allows editing.
    m_db->insert(QStringLiteral("TbBairro"), {{QStringLiteral("Bairro"), QStringLiteral("Centro")}});
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{QStringLiteral("Usuario"), QStringLiteral("sacrium")}, {QStringLiteral("Login"), !consultOnly}});
    db::Table table(*m_db, QStringLiteral("TbBairro"));
    table.setOrder(QStringList{QStringLiteral("Bairro")});
    table.open();
    // Counted after the seed row, so rowsAdded is the difference made by the presses alone.
    const qint64 before = m_db->count(QStringLiteral("TbBairro"));

    ui::Form form;
    // Both widgets are parented to the form, which deletes them when it goes out of scope at the
    // end of the test.
    auto* box = new ui::DbEdit(&table, QStringLiteral("Bairro"), &form);
    auto* toolbar = new RegisterToolbar(
        &form, &table, deleteVariant ? RegisterToolbar::Variant::Delete : RegisterToolbar::Variant::Alter);
    // The started handler checks that focus went to this box.
    toolbar->setFocusTarget(box);
    QStringList told;
    // Only Add maps to "add"; every other action is reported as "alter".
    auto name = [](Action a) { return a == Action::Add ? QStringLiteral("add") : QStringLiteral("alter"); };
    connect(toolbar, &RegisterToolbar::aboutToStart, this, [&](Action a) {
        told << QStringLiteral("aboutToStart ") + name(a);
        // The form acts before the row starts (switching pages, say).
        QCOMPARE(table.state(), State::Browse);
    });
    connect(toolbar, &RegisterToolbar::started, this, [&](Action a) {
        told << QStringLiteral("started ") + name(a);
        // By the time started fires, the row must be editing and the focus target must hold focus.
        QVERIFY(table.isEditing());
        QCOMPARE(form.focusWidget(), box);
    });
    connect(toolbar, &RegisterToolbar::deleteRequested, this, [&] { told << QStringLiteral("deleteRequested"); });
    connect(toolbar, &RegisterToolbar::saved, this, [&] { told << QStringLiteral("saved"); });
    connect(toolbar, &RegisterToolbar::cancelled, this, [&] { told << QStringLiteral("cancelled"); });
    form.show();

    for (const QChar p : presses) {
        switch (p.unicode()) {
        case 'a':
            toolbar->button(Action::Add)->click();
            break;
        case 'l':
            toolbar->button(Action::Alter)->click();
            break;
        case 'd':
            toolbar->button(Action::Delete)->click();
            break;
        case 't':
            box->setFocus();
            QTest::keyClicks(box, "Novo");
            break;
        case 's':
            toolbar->save(); // also when the button is disabled: nothing pending must stay a no-op
            break;
        case 'c':
            toolbar->cancel();
            break;
        }
    }
    QCOMPARE(told, expected);
    // endState takes only the two values used in the data: Insert, or Browse otherwise.
    QCOMPARE(table.state(), endState == u"Insert" ? State::Insert : State::Browse);
    QCOMPARE(m_db->count(QStringLiteral("TbBairro")), before + rowsAdded);
    QCOMPARE(m_dialogs.transcript().size(), messages);
    if (consultOnly)
        QCOMPARE(m_dialogs.texts().last(), QStringLiteral("Procedimento não autorizado!"));
}

// A consult-only user saves because setSavesInConsultOnly(true) is set. Alter turns Centro into
// Vila Nova, add inserts Jardim, no dialog is shown, and TbBairro ends with 2 rows, one of each
// name.
void TestRegisterToolbar::consultOnlyRunSavesWhereTheRegisterAllowsIt()
{
    m_db->insert(QStringLiteral("TbBairro"), {{QStringLiteral("Bairro"), QStringLiteral("Centro")}});
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{QStringLiteral("Usuario"), QStringLiteral("visita")}, {QStringLiteral("Login"), false}});
    db::Table table(*m_db, QStringLiteral("TbBairro"));
    table.setOrder(QStringList{QStringLiteral("Bairro")});
    table.open();
    ui::Form form;
    auto* box = new ui::DbEdit(&table, QStringLiteral("Bairro"), &form);
    auto* toolbar = new RegisterToolbar(&form, &table);
    toolbar->setSavesInConsultOnly(true);
    form.show();

    toolbar->button(Action::Alter)->click();
    QVERIFY(table.isEditing());
    box->setFocus();
    // Selecting all first makes the typed text replace Centro instead of joining it.
    box->selectAll();
    QTest::keyClicks(box, "Vila Nova");
    QVERIFY(toolbar->save());
    toolbar->button(Action::Add)->click();
    QCOMPARE(table.state(), State::Insert);
    box->setFocus();
    QTest::keyClicks(box, "Jardim");
    QVERIFY(toolbar->save());
    QVERIFY(m_dialogs.transcript().isEmpty());
    QCOMPARE(m_db->count(QStringLiteral("TbBairro")), 2);
    QCOMPARE(
        m_db->count(QStringLiteral("TbBairro"), db::Filter::eq(QStringLiteral("Bairro"), QStringLiteral("Vila Nova"))),
        1);
    QCOMPARE(
        m_db->count(QStringLiteral("TbBairro"), db::Filter::eq(QStringLiteral("Bairro"), QStringLiteral("Jardim"))), 1);
}

// Built without the Delete variant, so there is no Delete button. The extra widget must follow
// Browse the way the toolbar's own buttons do: disabled while adding and enabled again after
// cancel.
void TestRegisterToolbar::extraBrowseOnlyWidgetsFollowTheState()
{
    db::Table table(*m_db, QStringLiteral("TbBairro"));
    table.open();
    ui::Form form;
    auto* toolbar = new RegisterToolbar(&form, &table);
    QWidget navigator(&form);
    toolbar->setBrowseOnly({&navigator});
    QVERIFY(navigator.isEnabled());
    QVERIFY(!toolbar->button(Action::Delete));
    toolbar->add();
    QVERIFY(!navigator.isEnabled());
    QVERIFY(!toolbar->button(Action::Alter)->isEnabled());
    QVERIFY(toolbar->button(Action::Cancel)->isEnabled());
    toolbar->cancel();
    QVERIFY(navigator.isEnabled());
    QVERIFY(!toolbar->button(Action::Save)->isEnabled());
}

// The close button must carry the fecharButton name and hide the form when clicked.
void TestRegisterToolbar::closeButtonClosesTheForm()
{
    db::Table table(*m_db, QStringLiteral("TbBairro"));
    table.open();
    ui::Form form;
    auto* toolbar = new RegisterToolbar(&form, &table);
    QToolButton* close = toolbar->addCloseButton();
    QCOMPARE(close->objectName(), QStringLiteral("fecharButton"));
    form.show();
    close->click();
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(TestRegisterToolbar)
#include "tst_registertoolbar.moc"
