/*
 * Tests the form toolkit: the Form dialog's keys and modal run, data-aware line, mask, date, memo,
 * rich-text, check box, picture and lookup controls, the navigator, the grid's link to its data
 * set, the scripted dialogs and application set-up. Each test runs on an installed copy of the
 * database in a fresh home, with the scripted dialogs cleared and installed and a fixed clock in
 * place of the system one. Widgets are placed on a Form through add(), which names them so
 * REQUIRE_CHILD and the focus checks can find them. cleanup fails any test that raised a dialog
 * with no answer queued.
 */
#include "FormTesting.h"
#include "InstallationTemplate.h"
#include "ModalWatch.h"
#include "TempHome.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Database.h"
#include "platform/db/RawAccess.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMaskEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/DbRichEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/LookupLabel.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <sqlite3.h>

using State = db::DataSet::State;
using Nav = ui::DbNavigator::Button;

namespace {

// Both tables come from the installed database; the tests here read and write Bairro and CodBairr
// on the first and member fields on the second.
const QString Bairro = QStringLiteral("TbBairro");
const QString Cad = QStringLiteral("TbCad");

// The form gets a vertical layout on first use only, so later widgets stack below earlier ones;
// the widget is returned typed so callers can keep using it.
template <typename W> W* add(ui::Form& form, W* w, const QString& name)
{
    // A Form starts with no layout of its own, so the first add creates one.
    if (!form.layout())
        new QVBoxLayout(&form);
    w->setObjectName(name);
    form.layout()->addWidget(w);
    return w;
}

// Empties a box through key events, as a user would, so the widget's own edit handling runs rather
// than a direct setText.
void clearBox(QWidget* box)
{
    // Ctrl+A selects all the text, and the Backspace that follows deletes the selection.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// Counts the statements that read the whole row list of one table (a search or a page of values is not one).
class ListReads {
public:
    // The pattern matches a whole statement of the form "SELECT <one token> FROM <table>", with
    // the table name optionally quoted and an optional ORDER BY. For example, SELECT * FROM
    // "TbBairro" ORDER BY Bairro matches, but a WHERE clause or a select list of several columns
    // ("a, b") does not.
    ListReads(db::Database& database, const QString& table)
        : m_handle(static_cast<sqlite3*>(db::RawAccess::nativeHandle(database))),
          m_list(QStringLiteral("^SELECT \\S+ FROM \"?%1\"?( ORDER BY [^;]*)?$").arg(table))
    {
        // Registers traced() for each statement as it starts, with this object as its context, so
        // the object must stay in place while tracing is on.
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &ListReads::traced, this);
    }
    // A mask of 0 and a null callback stop tracing, so nothing calls back into a destroyed object.
    ~ListReads() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    // Copying is deleted: a copy would share the handle, and destroying either would switch
    // tracing off for both.
    ListReads(const ListReads&) = delete;
    ListReads& operator=(const ListReads&) = delete;

    int count() const { return m_count; }

private:
    // With SQLITE_TRACE_STMT, SQLite passes the statement's SQL text as the last argument.
    static int traced(unsigned, void* self, void*, void* sql)
    {
        auto* reads = static_cast<ListReads*>(self);
        const QString text = QString::fromUtf8(static_cast<const char*>(sql));
        // Statements with LIMIT are paged reads, so they are excluded even though the pattern
        // allows anything after ORDER BY.
        if (reads->m_list.match(text).hasMatch() && !text.contains(QLatin1String("LIMIT")))
            ++reads->m_count;
        return 0;
    }

    // Taken from the database's raw access so the trace hooks the same connection the combo reads
    // through.
    sqlite3* m_handle;
    QRegularExpression m_list;
    // Counts only the statements that matched.
    int m_count = 0;
};

} // namespace

class TestFormToolkit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void escapeClosesAndRunFreesTheForm();
    void enterMovesToTheNextControl_data();
    void enterMovesToTheNextControl();
    void editStateRuleFollowsTheDataSet_data();
    void editStateRuleFollowsTheDataSet();

    void editShowsFollowsAndPostsTyping();
    void editLetterCaseAndReadOnly();
    void everyControlIsReadOnlyOnAReadOnlyDataSet();
    void maskEditTypesAndStores_data();
    void maskEditTypesAndStores();
    void maskEditRefusesIncompleteValue();
    void dateEditValidatesOnLeave_data();
    void dateEditValidatesOnLeave();
    void dateEditCalendarStartsOnSunday();
    void checkBoxMemoAndRichEditFollowRows();
    void lookupComboShowsTextsStoresKeys();
    void lookupComboShowsACodeAddedLater();
    void lookupComboF5AndLabelRunMaintenance();
    void lookupComboListsTheTableItself();
    void lookupBoxFollowsItsKey_data();
    void lookupBoxFollowsItsKey();
    void pictureShowsFileOrPlaceholder();
    void navigatorEnabling_data();
    void navigatorEnabling();
    void navigatorDeleteAsks_data();
    void navigatorDeleteAsks();
    void navigatorHints();
    void gridAndDataSetSelectEachOther();
    void scriptedPictureColourAndFontDialogs();
    void windowTitlesAreTheCaptions(); // last: it installs the program's translator

private:
    void addBairros(const QStringList& names);
    qint64 addMember(const QVariantMap& values);
    std::unique_ptr<db::Table> openTable(const QString& name, const QString& order);

    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
    ui::ScriptedDialogs m_dialogs;
    // Owned here so it outlives every control that reads it during the test; cleanup uninstalls it
    // before the database goes.
    std::unique_ptr<os::FixedClock> m_clock;
};

void TestFormToolkit::init()
{
    m_home = std::make_unique<TempHome>();
    m_db = openInstalledCopy();
    m_dialogs.clear();
    ui::setDialogs(&m_dialogs);
    // A fixed time, so the date box's "today" is known to the calendar test.
    m_clock = std::make_unique<os::FixedClock>(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    // Installed globally; cleanup sets it back to null.
    os::setClock(m_clock.get());
}

void TestFormToolkit::cleanup()
{
    QCOMPARE(m_dialogs.unansweredQuestions(), QStringList());
    // Everything init installed is undone here, in reverse order.
    ui::setDialogs(nullptr);
    os::setClock(nullptr);
    m_db.reset();
    m_home.reset();
}

void TestFormToolkit::addBairros(const QStringList& names)
{
    // Only the name is given, so CodBairr is left to the database; tests read it back with lookup.
    for (const QString& n : names)
        m_db->insert(Bairro, {{QStringLiteral("Bairro"), n}});
}

qint64 TestFormToolkit::addMember(const QVariantMap& values)
{
    return m_db->insert(Cad, values);
}

std::unique_ptr<db::Table> TestFormToolkit::openTable(const QString& name, const QString& order)
{
    auto t = std::make_unique<db::Table>(*m_db, name);
    // A single-field order, so the row positions in each test follow that field.
    t->setOrder(QStringList{order});
    t->open();
    return t;
}

void TestFormToolkit::escapeClosesAndRunFreesTheForm()
{
    // The first part uses a form shown directly, with no run().
    ui::Form form;
    auto* edit = add(form, new QLineEdit, QStringLiteral("nomeEdit"));
    QVERIFY(showActive(form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));

    // Held through a QPointer so the test can see when run() deletes the form.
    QPointer<ui::Form> run = new ui::Form;
    add(*run, new QLineEdit, QStringLiteral("nomeEdit"));
    bool wasModal = false;
    // The callback runs while the form is modal, since run() does not return until the form
    // closes.
    const auto modal = onModal<ui::Form>([&](ui::Form& f) {
        wasModal = &f == run;
        QTest::keyClick(REQUIRE_CHILD(QLineEdit, &f, "nomeEdit"), Qt::Key_Escape);
    });
    // run() shows the form modally, returns its result and frees it, which nulls the QPointer
    // checked below.
    QCOMPARE(ui::Form::run(run), int(QDialog::Rejected));
    QVERIFY(wasModal);
    QVERIFY(run.isNull());
}

void TestFormToolkit::enterMovesToTheNextControl_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("clicks");
    // Return moves focus to the next control the way Tab would.
    QTest::newRow("line edit to the memo") << "nomeEdit"
                                           << "obsMemo" << 0;
    // Inside a plain-text memo, Return stays as a line break and focus does not move.
    QTest::newRow("memo keeps the cursor") << "obsMemo"
                                           << "obsMemo" << 0;
    QTest::newRow("check box moves on") << "ativoCheckBox"
                                        << "foneEdit" << 0;
    // On buttons, Return clicks once and focus stays where it is.
    QTest::newRow("push button clicks") << "okButton"
                                        << "okButton" << 1;
    QTest::newRow("tool button clicks") << "novoButton"
                                        << "novoButton" << 1;
}

void TestFormToolkit::enterMovesToTheNextControl()
{
    QFETCH(QString, from);
    QFETCH(QString, focusAfter);
    QFETCH(int, clicks);
    ui::Form form;
    add(form, new QLineEdit, QStringLiteral("nomeEdit"));
    auto* memo = add(form, new QPlainTextEdit, QStringLiteral("obsMemo"));
    add(form, new QCheckBox, QStringLiteral("ativoCheckBox"));
    add(form, new QLineEdit, QStringLiteral("foneEdit"));
    auto* ok = add(form, new QPushButton(QStringLiteral("Ok")), QStringLiteral("okButton"));
    auto* tool = add(form, new QToolButton, QStringLiteral("novoButton"));
    tool->setFocusPolicy(Qt::StrongFocus);
    int clicked = 0;
    connect(ok, &QPushButton::clicked, this, [&] { ++clicked; });
    connect(tool, &QToolButton::clicked, this, [&] { ++clicked; });
    QVERIFY(showActive(form));
    auto* start = REQUIRE_CHILD(QWidget, &form, from);
    start->setFocus();
    // The key goes straight to the starting widget, which has focus.
    QTest::keyClick(start, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(clicked, clicks);
    // Return never closes the form here, even on a push button.
    QVERIFY(form.isVisible());
    if (start == memo)
        QCOMPARE(memo->blockCount(), 2); // the Enter went into the text
}

void TestFormToolkit::editStateRuleFollowsTheDataSet_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<bool>("browseEnabled");
    QTest::addColumn<bool>("editEnabled");
    // ops are applied in order to a one-row table; "type" types into the bound edit instead of
    // calling the table.
    QTest::newRow("browsing") << QStringList{} << true << false;
    QTest::newRow("appending") << QStringList{"append"} << false << true;
    QTest::newRow("appended and posted") << QStringList{"append", "post"} << true << false;
    QTest::newRow("editing") << QStringList{"edit"} << false << true;
    QTest::newRow("edit cancelled") << QStringList{"edit", "cancel"} << true << false;
    // Typing into the bound box alone must switch the buttons, with no call on the table.
    QTest::newRow("typing in a bound box") << QStringList{"type"} << false << true;
}

void TestFormToolkit::editStateRuleFollowsTheDataSet()
{
    QFETCH(QStringList, ops);
    QFETCH(bool, browseEnabled);
    QFETCH(bool, editEnabled);
    addBairros({QStringLiteral("Centro")});
    auto t = openTable(Bairro, QStringLiteral("Bairro"));
    ui::Form form;
    auto* edit = add(form, new ui::DbEdit(t.get(), QStringLiteral("Bairro")), QStringLiteral("bairroEdit"));
    auto* novo = add(form, new QPushButton, QStringLiteral("adicionarButton"));
    auto* nav = add(form, new ui::DbNavigator(t.get(), {Nav::First, Nav::Last}), QStringLiteral("navigator"));
    auto* salvar = add(form, new QPushButton, QStringLiteral("salvarButton"));
    auto* cancelar = add(form, new QPushButton, QStringLiteral("cancelarButton"));
    // The first list is enabled only while browsing and the second only while a row is appended or
    // edited.
    form.bindEditState(t.get(), {novo, nav}, {salvar, cancelar});
    for (const QString& op : ops) {
        if (op == QLatin1String("append")) {
            t->append();
            t->setValue(QStringLiteral("Bairro"), QStringLiteral("Vila Nova"));
        } else if (op == QLatin1String("post")) {
            QVERIFY(t->post());
        } else if (op == QLatin1String("edit")) {
            t->edit();
        } else if (op == QLatin1String("cancel")) {
            t->cancel();
        } else if (op == QLatin1String("type")) {
            // One character is enough to put the table into edit.
            QTest::keyClicks(edit, QStringLiteral("x"));
        }
    }
    // The navigator is part of the browse list, so it is disabled as a whole.
    QCOMPARE(novo->isEnabled(), browseEnabled);
    QCOMPARE(nav->isEnabled(), browseEnabled);
    QCOMPARE(salvar->isEnabled(), editEnabled);
    QCOMPARE(cancelar->isEnabled(), editEnabled);
}

void TestFormToolkit::editShowsFollowsAndPostsTyping()
{
    addBairros({QStringLiteral("Vila Nova"), QStringLiteral("Centro")});
    auto t = openTable(Bairro, QStringLiteral("Bairro"));
    ui::DbEdit edit(t.get(), QStringLiteral("Bairro"));
    // Ordered by Bairro, "Centro" comes before "Vila Nova" and is the first row.
    QCOMPARE(edit.text(), QStringLiteral("Centro"));
    QCOMPARE(edit.maxLength(), 30);
    t->next();
    QCOMPARE(edit.text(), QStringLiteral("Vila Nova"));

    edit.setFocus();
    // end(false) moves the cursor to the end without selecting, so the typed text is appended
    // instead of replacing.
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral(" Sul"));
    QCOMPARE(t->state(), State::Edit);
    QCOMPARE(t->asString(QStringLiteral("Bairro")), QStringLiteral("Vila Nova Sul"));
    QVERIFY(t->post());
    // A count with a filter shows the posted value reached the database, not just the table's
    // buffer.
    QCOMPARE(m_db->count(Bairro, db::Filter::eq(QStringLiteral("Bairro"), QStringLiteral("Vila Nova Sul"))), 1);
    QCOMPARE(edit.text(), QStringLiteral("Vila Nova Sul"));

    t->first();
    QCOMPARE(edit.text(), QStringLiteral("Centro"));
    // Values set on the table in code show in the box, and a cancel brings back the stored text.
    t->edit();
    t->setValue(QStringLiteral("Bairro"), QStringLiteral("Centro Velho"));
    QCOMPARE(edit.text(), QStringLiteral("Centro Velho")); // a value set by the form shows at once
    t->cancel();
    QCOMPARE(edit.text(), QStringLiteral("Centro"));
}

void TestFormToolkit::editLetterCaseAndReadOnly()
{
    m_db->insert(QStringLiteral("TbCidade"), {{QStringLiteral("Cidade"), QStringLiteral("Campinas")},
                                              {QStringLiteral("UF"), QStringLiteral("SP")}});
    auto t = openTable(QStringLiteral("TbCidade"), QStringLiteral("Cidade"));
    ui::DbEdit uf(t.get(), QStringLiteral("UF"));
    // Typed letters become uppercase as they arrive.
    uf.setLetterCase(ui::LetterCase::Upper);
    QCOMPARE(uf.maxLength(), 2);
    clearBox(&uf);
    // The third letter is refused by maxLength 2, so "mgx" leaves "MG".
    QTest::keyClicks(&uf, QStringLiteral("mgx"));
    QCOMPARE(uf.text(), QStringLiteral("MG"));
    QCOMPARE(t->asString(QStringLiteral("UF")), QStringLiteral("MG"));
    t->cancel();

    // Making the table read-only makes a DbEdit created afterwards read-only too.
    t->setReadOnly(true);
    ui::DbEdit cidade(t.get(), QStringLiteral("Cidade"));
    QVERIFY(cidade.isReadOnly());
    // Typing must leave the table in Browse and the text unchanged.
    QTest::keyClicks(&cidade, QStringLiteral("x"));
    QCOMPARE(t->state(), State::Browse);
    QCOMPARE(cidade.text(), QStringLiteral("Campinas"));
}

void TestFormToolkit::everyControlIsReadOnlyOnAReadOnlyDataSet()
{
    addBairros({QStringLiteral("Centro")});
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("Obs"), QStringLiteral("obs")}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    // Set before the controls are built, so each takes read-only from the table when it is bound.
    t->setReadOnly(true);
    ui::DbMaskEdit cep(t.get(), QStringLiteral("Cep"), QStringLiteral("99999-999;1;_"));
    ui::DbDateEdit nasc(t.get(), QStringLiteral("DataNascimento"));
    ui::DbMemo obs(t.get(), QStringLiteral("Obs"));
    ui::DbRichEdit historico(t.get(), QStringLiteral("Historico"));
    ui::DbCheckBox lider(QStringLiteral("Líder"), t.get(), QStringLiteral("LiderFam"));
    ui::DbLookupCombo bairro;
    bairro.setLookup(*m_db, Bairro, QStringLiteral("CodBairr"), QStringLiteral("Bairro"));
    bairro.bind(t.get(), QStringLiteral("CdBai"));
    QVERIFY(cep.isReadOnly());
    QVERIFY(nasc.lineEdit()->isReadOnly());
    QVERIFY(!nasc.calendarButton()->isEnabled());
    QVERIFY(obs.isReadOnly());
    QVERIFY(historico.isReadOnly());
    QVERIFY(!lider.isEnabled());
    QVERIFY(!bairro.isEnabled());
    // The same two characters go to every text-like box; none may start an edit.
    for (QWidget* box : QList<QWidget*>{&cep, nasc.lineEdit(), &obs, &historico})
        QTest::keyClicks(box, QStringLiteral("12"));
    // F7 clears a combo's choice (see lookupComboShowsTextsStoresKeys), so it is sent here to show
    // a read-only table ignores it.
    QTest::keyClick(&bairro, Qt::Key_F7);
    QCOMPARE(t->state(), State::Browse);
    QCOMPARE(obs.toPlainText(), QStringLiteral("obs"));
}

void TestFormToolkit::maskEditTypesAndStores_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("stored");
    // Digits alone are enough: the box adds the hyphen by itself.
    QTest::newRow("postal code") << "Cep"
                                 << "99999-999;1;_"
                                 << "12345678"
                                 << "12345-678" << QVariant("12345-678");
    QTest::newRow("postal code with its hyphen typed") << "Cep"
                                                       << "99999-999;1;_"
                                                       << "12345-678"
                                                       << "12345-678" << QVariant("12345-678");
    QTest::newRow("taxpayer number") << "CPF"
                                     << "999.999.999-99;0;_"
                                     << "12345678901"
                                     << "123.456.789-01" << QVariant("12345678901");
    // The letter is refused and the digits keep filling in order, so only "123" is stored.
    QTest::newRow("letters refused") << "CPF"
                                     << "999.999.999-99;0;_"
                                     << "12a3"
                                     << "123.___.___-__" << QVariant("123");
    QTest::newRow("voter card") << "TituloEleitor"
                                << "9999999999-99  /  999  /  9999;0;_"
                                << "1234567890123456789"
                                << "1234567890-12  /  345  /  6789" << QVariant("1234567890123456789");
    // Nothing typed shows the blank pattern and stores null.
    QTest::newRow("emptied") << "Cep"
                             << "99999-999;1;_"
                             << ""
                             << "_____-___" << QVariant();
}

void TestFormToolkit::maskEditTypesAndStores()
{
    QFETCH(QString, field);
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QVariant, stored);
    // The first member starts with "99999" in the tested field, so the box's first text is that
    // value passed through the mask.
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {field, QStringLiteral("99999")}});
    addMember({{QStringLiteral("Nome"), QStringLiteral("Beto")}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::DbMaskEdit box(t.get(), field, mask);
    // The expected text is built by EditMask itself, so the box must show exactly what display()
    // gives.
    QCOMPARE(box.text(), ui::EditMask(mask).display(QStringLiteral("99999")));
    t->next();
    // The second member has no value, so the box shows the mask's blank pattern.
    QCOMPARE(box.text(), ui::EditMask(mask).blankDisplay());
    t->first();

    // Cleared and then typed through keys, so the box runs its mask and the table enters Edit.
    clearBox(&box);
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), shown);
    QCOMPARE(t->state(), State::Edit);
    QVERIFY(t->post());
    // Read back from the database by member name, so this is what the post actually stored.
    QCOMPARE(m_db->lookup(Cad, QStringLiteral("Nome"), QStringLiteral("Ana"), field), stored);
    QCOMPARE(box.text(), shown);
}

void TestFormToolkit::maskEditRefusesIncompleteValue()
{
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::Form form;
    // "0" places are required, so a partial value counts as incomplete.
    auto* cep = add(form, new ui::DbMaskEdit(t.get(), QStringLiteral("Cep"), QStringLiteral("00000-000;1;_")),
                    QStringLiteral("cepEdit"));
    auto* nome = add(form, new ui::DbEdit(t.get(), QStringLiteral("Nome")), QStringLiteral("nomeEdit"));
    QVERIFY(showActive(form));
    cep->setFocus();
    QTest::keyClicks(cep, QStringLiteral("123"));
    // TabFocusReason makes the focus change look like a user leaving the box.
    nome->setFocus(Qt::TabFocusReason);
    // QTRY_VERIFY waits until the incomplete box has taken focus back.
    QTRY_VERIFY(cep->hasFocus());
    // The warning shows the value as displayed, blanks included.
    const ui::ScriptedDialogs::Entry refused{QStringLiteral("warning"), QStringLiteral("Valor incompleto: 123__-___")};
    QCOMPARE(m_dialogs.transcript(), QList<ui::ScriptedDialogs::Entry>{refused});
    // While the value is incomplete, post() refuses and the table stays in Edit.
    QVERIFY(!t->post());
    QCOMPARE(t->state(), State::Edit);
    // The typed digits continue after the first three, completing the mask, so the post then
    // succeeds.
    QTest::keyClicks(cep, QStringLiteral("45678"));
    QVERIFY(t->post());
    QCOMPARE(m_db->lookup(Cad, QStringLiteral("Nome"), QStringLiteral("Ana"), QStringLiteral("Cep")),
             QVariant(QStringLiteral("12345-678")));
}

void TestFormToolkit::dateEditValidatesOnLeave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored"); // an invalid QVariant: refused, the old date stays
    QTest::addColumn<QString>("refusal"); // the warning, when refused
    // A date typed as digits only is laid into the mask's places.
    QTest::newRow("day/month/year") << "01/02/2020" << QVariant(QDate(2020, 2, 1)) << "";
    QTest::newRow("digits only") << "15081999" << QVariant(QDate(1999, 8, 15)) << "";
    QTest::newRow("leap day") << "29/02/2024" << QVariant(QDate(2024, 2, 29)) << "";
    QTest::newRow("impossible day") << "31/02/2020" << QVariant() << "Data inválida: 31/02/2020";
    QTest::newRow("impossible month") << "10/13/2020" << QVariant() << "Data inválida: 10/13/2020";
    // A two-digit year is incomplete; the warning shows it padded with the mask's blanks.
    QTest::newRow("year missing") << "10/10/20" << QVariant() << "Data inválida: 10/10/20__";
    // A valid but null QDate variant: emptying stores null, unlike the invalid QVariant() that
    // marks a refusal.
    QTest::newRow("emptied") << "" << QVariant(QMetaType(QMetaType::QDate)) << "";
}

void TestFormToolkit::dateEditValidatesOnLeave()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, refusal);
    const QDate before(2000, 1, 1);
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("DataNascimento"), before}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::Form form;
    auto* date =
        add(form, new ui::DbDateEdit(t.get(), QStringLiteral("DataNascimento")), QStringLiteral("dataNascEdit"));
    auto* nome = add(form, new ui::DbEdit(t.get(), QStringLiteral("Nome")), QStringLiteral("nomeEdit"));
    QVERIFY(showActive(form));
    QCOMPARE(date->text(), QStringLiteral("01/01/2000"));
    date->setFocus();
    // Cleared through the box's line edit, which is where keys go.
    clearBox(date->lineEdit());
    QTest::keyClicks(date->lineEdit(), typed);
    QCOMPARE(t->state(), State::Edit);
    // Moving focus away is what runs the date check.
    nome->setFocus(Qt::TabFocusReason);
    // qWait(0) lets pending events run before the database is read.
    QTest::qWait(0);
    // Read before any post, so on a refusal it must still hold the old date.
    const QVariant saved =
        m_db->lookup(Cad, QStringLiteral("Nome"), QStringLiteral("Ana"), QStringLiteral("DataNascimento"));
    // The refused path: focus goes back to the box, one warning is given, and post() fails.
    if (!stored.isValid()) {
        QTRY_VERIFY(date->lineEdit()->hasFocus());
        QCOMPARE(m_dialogs.transcript().value(0), (ui::ScriptedDialogs::Entry{QStringLiteral("warning"), refusal}));
        QVERIFY(!t->post());
        QCOMPARE(saved.toDate(), before);
        return;
    }
    QVERIFY(nome->hasFocus());
    QCOMPARE(m_dialogs.transcript(), QList<ui::ScriptedDialogs::Entry>());
    QVERIFY(t->post());
    const QVariant now =
        m_db->lookup(Cad, QStringLiteral("Nome"), QStringLiteral("Ana"), QStringLiteral("DataNascimento"));
    // Nullness is compared separately, because toDate() on a null value gives an invalid date for
    // both sides.
    QCOMPARE(now.isNull(), stored.isNull());
    QCOMPARE(now.toDate(), stored.toDate());
}

void TestFormToolkit::dateEditCalendarStartsOnSunday()
{
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::Form form;
    auto* date = add(form, new ui::DbDateEdit(t.get(), QStringLiteral("DataBatismo")), QStringLiteral("batismoEdit"));
    QVERIFY(showActive(form));
    // An empty date shows the mask's blank pattern.
    QCOMPARE(date->text(), QStringLiteral("__/__/____"));
    // The button opens a calendar popup; QTRY_VERIFY waits for it to appear.
    QTest::mouseClick(date->calendarButton(), Qt::LeftButton);
    QTRY_VERIFY(date->calendar()->isVisible());
    QCOMPARE(date->calendar()->firstDayOfWeek(), Qt::Sunday);
    QCOMPARE(date->calendar()->selectedDate(), QDate(2024, 5, 10)); // today, for an empty box
    date->calendar()->setSelectedDate(QDate(2024, 5, 19));
    // Return goes to the calendar's focused child when it has one, since that is the widget that
    // takes the key.
    QTest::keyClick(date->calendar()->focusWidget() ? date->calendar()->focusWidget() : date->calendar(),
                    Qt::Key_Return);
    QTRY_VERIFY(!date->calendar()->isVisible());
    // Choosing a date closes the popup, writes the date into the box and puts the table into edit.
    QCOMPARE(date->text(), QStringLiteral("19/05/2024"));
    QCOMPARE(t->state(), State::Edit);
    QCOMPARE(t->asDate(QStringLiteral("DataBatismo")), QDate(2024, 5, 19));
}

void TestFormToolkit::checkBoxMemoAndRichEditFollowRows()
{
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")},
               {QStringLiteral("LiderFam"), true},
               {QStringLiteral("Obs"), QStringLiteral("linha um\nlinha dois")},
               {QStringLiteral("Historico"), QStringLiteral("texto simples")}});
    addMember({{QStringLiteral("Nome"), QStringLiteral("Beto")}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::DbCheckBox lider(QStringLiteral("Líder"), t.get(), QStringLiteral("LiderFam"));
    ui::DbMemo memo(t.get(), QStringLiteral("Obs"));
    ui::DbRichEdit rich(t.get(), QStringLiteral("Historico"));
    // The first member has all three fields set; the second has none.
    QVERIFY(lider.isChecked());
    QCOMPARE(memo.toPlainText(), QStringLiteral("linha um\nlinha dois"));
    QCOMPARE(rich.toPlainText(), QStringLiteral("texto simples")); // plain text written before the editor
    t->next();
    // A field never set leaves the check box unchecked and both editors empty.
    QVERIFY(!lider.isChecked()); // never set
    QVERIFY(memo.toPlainText().isEmpty());
    QVERIFY(rich.toPlainText().isEmpty());

    // A click is enough to put the table into edit.
    lider.click();
    QCOMPARE(t->state(), State::Edit);
    // The memo and rich edit take keys in turn; the rich edit is focused first so its keys reach
    // its document.
    QTest::keyClicks(&memo, QStringLiteral("nota"));
    rich.setFocus();
    QTest::keyClicks(&rich, QStringLiteral("negrito"));
    QVERIFY(t->post());
    const auto saved = [this](const QString& field) {
        return m_db->lookup(Cad, QStringLiteral("Nome"), QStringLiteral("Beto"), field);
    };
    QCOMPARE(saved(QStringLiteral("LiderFam")), QVariant(true));
    QCOMPARE(saved(QStringLiteral("Obs")), QVariant(QStringLiteral("nota")));
    // The rich edit stores HTML, so the saved text must contain both the html tag and the typed
    // word.
    const QString html = saved(QStringLiteral("Historico")).toString();
    QVERIFY2(html.contains(QLatin1String("<html")) && html.contains(QLatin1String("negrito")), qPrintable(html));
    // Moving away and back makes the rich edit reload from the stored HTML.
    t->first();
    t->last();
    QCOMPARE(rich.toPlainText(), QStringLiteral("negrito"));
}

void TestFormToolkit::lookupComboShowsTextsStoresKeys()
{
    // Inserted out of order so the list order below must come from the combo.
    addBairros({QStringLiteral("Vila Nova"), QStringLiteral("Centro"), QStringLiteral("Alto")});
    const QVariant centro =
        m_db->lookup(Bairro, QStringLiteral("Bairro"), QStringLiteral("Centro"), QStringLiteral("CodBairr"));
    const QVariant vila =
        m_db->lookup(Bairro, QStringLiteral("Bairro"), QStringLiteral("Vila Nova"), QStringLiteral("CodBairr"));
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdBai"), centro}});
    addMember({{QStringLiteral("Nome"), QStringLiteral("Beto")}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::DbLookupCombo combo;
    combo.setLookup(*m_db, Bairro, QStringLiteral("CodBairr"), QStringLiteral("Bairro"));
    combo.bind(t.get(), QStringLiteral("CdBai"));
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    // Items are the display texts in sorted order.
    QCOMPARE(texts, (QStringList{"Alto", "Centro", "Vila Nova"}));
    QCOMPARE(combo.currentText(), QStringLiteral("Centro"));
    t->next();
    // A row with no key selects nothing rather than keeping the previous choice.
    QCOMPARE(combo.currentIndex(), -1);
    t->first();

    // Down moves to the next item and writes that item's key into CdBai at once, putting the table
    // into edit.
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(combo.currentText(), QStringLiteral("Vila Nova"));
    QCOMPARE(t->state(), State::Edit);
    QCOMPARE(t->value(QStringLiteral("CdBai")).toLongLong(), vila.toLongLong());
    QVERIFY(t->post());
    QCOMPARE(m_db->lookup(Cad, QStringLiteral("Nome"), QStringLiteral("Ana"), QStringLiteral("CdBai")).toLongLong(),
             vila.toLongLong());

    // F7 clears the choice, and the post stores null.
    QTest::keyClick(&combo, Qt::Key_F7);
    QCOMPARE(combo.currentIndex(), -1);
    QVERIFY(t->post());
    QVERIFY(m_db->lookup(Cad, QStringLiteral("Nome"), QStringLiteral("Ana"), QStringLiteral("CdBai")).isNull());
}

void TestFormToolkit::lookupComboShowsACodeAddedLater()
{
    // A new member's codes start at a number no code table lists yet.
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdBai"), 7}});
    // Both members point to code 7, which the code table does not have yet.
    addMember({{QStringLiteral("Nome"), QStringLiteral("Beto")}, {QStringLiteral("CdBai"), 7}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::DbLookupCombo combo;
    combo.setLookup(*m_db, Bairro, QStringLiteral("CodBairr"), QStringLiteral("Bairro"));
    combo.bind(t.get(), QStringLiteral("CdBai"));
    // An unknown key selects nothing instead of failing.
    QCOMPARE(combo.currentIndex(), -1);
    t->next();
    QCOMPARE(combo.currentIndex(), -1);
    // The row for code 7 is added directly in the database, behind the combo's back.
    m_db->insert(Bairro, {{QStringLiteral("CodBairr"), 7}, {QStringLiteral("Bairro"), QStringLiteral("Centro")}});
    combo.reloadList(); // what closing the F5 form does
    QCOMPARE(combo.currentText(), QStringLiteral("Centro"));
    t->first();
    QCOMPARE(combo.currentText(), QStringLiteral("Centro"));
}

void TestFormToolkit::lookupComboF5AndLabelRunMaintenance()
{
    addBairros({QStringLiteral("Centro")});
    const QVariant centro =
        m_db->lookup(Bairro, QStringLiteral("Bairro"), QStringLiteral("Centro"), QStringLiteral("CodBairr"));
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdBai"), centro}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::Form form;
    auto* combo = add(form, new ui::DbLookupCombo, QStringLiteral("bairroCombo"));
    combo->setLookup(*m_db, Bairro, QStringLiteral("CodBairr"), QStringLiteral("Bairro"));
    combo->bind(t.get(), QStringLiteral("CdBai"));
    // The label is tied to the combo, so clicking it runs the same maintenance form as F5.
    auto* label = add(form, new ui::LookupLabel(QStringLiteral("Bairro +"), combo), QStringLiteral("bairroLabel"));
    // The caption is the screen's own: a "+" where the screen writes one, none added where it does not.
    QCOMPARE(label->text(), QStringLiteral("Bairro +"));
    // Without "+" the caption is kept exactly as given.
    QCOMPARE(ui::LookupLabel(QStringLiteral("Bairro"), combo).text(), QStringLiteral("Bairro"));
    QStringList added{QStringLiteral("Bela Vista"), QStringLiteral("Aeroporto")};
    int opened = 0;
    // Each run adds the next name, to stand for what a user adds in the maintenance form.
    combo->setMaintenanceForm([&] {
        ++opened;
        addBairros({added.takeFirst()}); // what the user does in the code table's form
    });
    QVERIFY(showActive(form));

    // F5 runs the maintenance form, and the list is reloaded afterwards.
    QTest::keyClick(combo, Qt::Key_F5);
    QCOMPARE(opened, 1);
    // The new "Bela Vista" sorts before "Centro", so it is item 0 and the count becomes 2.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Bela Vista"));
    QCOMPARE(combo->currentText(), QStringLiteral("Centro")); // the choice survives the new list
    QCOMPARE(t->state(), State::Browse);

    // Clicking the label runs the form again; "Aeroporto" sorts first and the list grows to 3.
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(opened, 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Aeroporto"));
    QCOMPARE(combo->count(), 3);
}

void TestFormToolkit::lookupComboListsTheTableItself()
{
    addBairros({QStringLiteral("Vila Nova"), QStringLiteral("Centro")});
    const QVariant centro =
        m_db->lookup(Bairro, QStringLiteral("Bairro"), QStringLiteral("Centro"), QStringLiteral("CodBairr"));
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdBai"), centro}});
    addMember({{QStringLiteral("Nome"), QStringLiteral("Beto")}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    // Created before setLookup, so it counts the combo's very first list read.
    ListReads reads(*m_db, Bairro);
    ui::DbLookupCombo combo;
    combo.setLookup(*m_db, Bairro, QStringLiteral("CodBairr"), QStringLiteral("Bairro"));
    // Setting the lookup reads the whole list exactly once.
    QCOMPARE(reads.count(), 1);
    // The combo's model wraps the lookup table itself, not a copy of its rows.
    auto* model = qobject_cast<db::DataSetModel*>(combo.model());
    QVERIFY(model);
    QCOMPARE(model->dataSet(), combo.lookupTable());

    // Binding shows the current row's code with no further list read.
    combo.bind(t.get(), QStringLiteral("CdBai"));
    QCOMPARE(combo.currentText(), QStringLiteral("Centro"));
    QCOMPARE(combo.currentKey().toLongLong(), centro.toLongLong());
    t->next();
    QCOMPARE(combo.currentIndex(), -1);
    QVERIFY(combo.currentKey().isNull());
    t->first();
    QCOMPARE(combo.currentText(), QStringLiteral("Centro"));
    // Moving between rows shows codes without reading the list again; only reloadList does.
    QCOMPARE(reads.count(), 1); // showing another row's code reads no list
    combo.reloadList();
    QCOMPARE(reads.count(), 2);

    // A code another program added after the list was read is shown, and the list takes it in.
    const qint64 alto = m_db->insert(Bairro, {{QStringLiteral("Bairro"), QStringLiteral("Alto")}});
    // The new member's code is one the combo has not read yet.
    addMember({{QStringLiteral("Nome"), QStringLiteral("Caio")}, {QStringLiteral("CdBai"), alto}});
    t->refresh();
    t->last();
    QCOMPARE(combo.currentText(), QStringLiteral("Alto"));
    QCOMPARE(comboItems(&combo), (QStringList{"Alto", "Centro", "Vila Nova"}));

    // A code whose row was deleted shows nothing.
    m_db->remove(Bairro, db::Filter::eq(QStringLiteral("CodBairr"), alto));
    // After the row is deleted, the reload drops it and the member's code selects nothing.
    combo.reloadList();
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(comboItems(&combo), (QStringList{"Centro", "Vila Nova"}));
}

void TestFormToolkit::lookupBoxFollowsItsKey_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::newRow("edited row") << false;
    QTest::newRow("new row") << true;
}

void TestFormToolkit::lookupBoxFollowsItsKey()
{
    QFETCH(bool, newRow);
    // Rows of this table hold both the city shown in the combo and the UF the lookup field
    // fetches.
    const QString cidades = QStringLiteral("TbCidade");
    const qint64 campinas = m_db->insert(cidades, {{QStringLiteral("Cidade"), QStringLiteral("Campinas")},
                                                   {QStringLiteral("UF"), QStringLiteral("SP")}});
    m_db->insert(cidades,
                 {{QStringLiteral("Cidade"), QStringLiteral("Recife")}, {QStringLiteral("UF"), QStringLiteral("PE")}});
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdCidade"), campinas}});
    auto t = std::make_unique<db::Table>(*m_db, Cad);
    // Declares a lookup field UF on the member table, filled from the city table through CdCidade;
    // it is declared before open().
    t->addLookup(QStringLiteral("UF"), QStringLiteral("CdCidade"), cidades, QStringLiteral("CdCidade"),
                 QStringLiteral("UF"));
    t->open();
    ui::Form form;
    auto* cidade = add(form, new ui::DbLookupCombo, QStringLiteral("cidadeCombo"));
    cidade->setLookup(*m_db, cidades, QStringLiteral("CdCidade"), QStringLiteral("Cidade"));
    cidade->bind(t.get(), QStringLiteral("CdCidade"));
    // A box bound to the lookup field shows the value fetched for the current city.
    auto* uf = add(form, new ui::DbEdit(t.get(), QStringLiteral("UF")), QStringLiteral("ufEdit"));
    QCOMPARE(uf->text(), QStringLiteral("SP"));
    // A lookup field cannot be typed into.
    QVERIFY(uf->isReadOnly());
    if (newRow) {
        t->append();
        QCOMPARE(uf->text(), QString());
    }

    // No form code between the city chosen and the state shown.
    const int recife = cidade->findText(QStringLiteral("Recife"));
    // setCurrentIndex alone does not emit activated, so the test emits it to stand for a user's
    // choice.
    cidade->setCurrentIndex(recife);
    // The choice writes the key, so the table enters Edit, or stays in Insert for a new row, and
    // UF follows at once.
    Q_EMIT cidade->activated(recife);
    QCOMPARE(t->state(), newRow ? State::Insert : State::Edit);
    QCOMPARE(uf->text(), QStringLiteral("PE"));
    // F7 clears the city, and UF empties with it.
    QTest::keyClick(cidade, Qt::Key_F7);
    QCOMPARE(uf->text(), QString());
    cidade->setCurrentIndex(recife);
    Q_EMIT cidade->activated(recife);
    QCOMPARE(uf->text(), QStringLiteral("PE"));

    // Cancelled, the box and the drop-down show the current row's own city again.
    t->cancel();
    // The cancel brings back the row's stored city and its UF.
    QCOMPARE(uf->text(), QStringLiteral("SP"));
    QCOMPARE(cidade->currentText(), QStringLiteral("Campinas"));
}

void TestFormToolkit::pictureShowsFileOrPlaceholder()
{
    // A solid red 40×20 picture, so any red pixel in the grab comes from it.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = m_home->file(QStringLiteral("foto.png"));
    QVERIFY(red.save(file));
    // A file whose content is not an image, so loading it fails.
    QFile broken(m_home->file(QStringLiteral("quebrada.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The three members have a valid picture, a broken one and none, in name order.
    addMember({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("Foto"), file}});
    addMember({{QStringLiteral("Nome"), QStringLiteral("Beto")}, {QStringLiteral("Foto"), broken.fileName()}});
    addMember({{QStringLiteral("Nome"), QStringLiteral("Caio")}});
    auto t = openTable(Cad, QStringLiteral("Nome"));
    ui::DbPicture picture(t.get(), QStringLiteral("Foto"));
    picture.resize(100, 100);
    QVERIFY(!picture.showsPlaceholder());
    QCOMPARE(picture.image().size(), QSize(40, 20));
    // The checks expect the picture scaled with its 2:1 shape, which gives 100×50 centred in the
    // 100×100 box: (50,50) falls inside it and (50,5) in the margin above.
    const QImage shown = picture.grab().toImage();
    QCOMPARE(QColor(shown.pixel(50, 50)), QColor(Qt::red)); // scaled to fit, centred
    QVERIFY(QColor(shown.pixel(50, 5)) != QColor(Qt::red));
    // Both the broken file and the missing path fall back to the placeholder.
    t->next();
    QVERIFY(picture.showsPlaceholder());
    t->next();
    QVERIFY(picture.showsPlaceholder());
    // Formats are converted first so the comparison is pixel by pixel, not by image format.
    QCOMPARE(picture.grab().toImage().convertToFormat(QImage::Format_RGB32),
             ui::DbPicture::placeholder(QSize(100, 100)).convertToFormat(QImage::Format_RGB32));

    // setPictureFile stores the file's path in the field; the post saves that path, not the image
    // data.
    QVERIFY(picture.setPictureFile(file));
    QVERIFY(!picture.showsPlaceholder());
    QVERIFY(t->post());
    QCOMPARE(m_db->lookup(Cad, QStringLiteral("Nome"), QStringLiteral("Caio"), QStringLiteral("Foto")), QVariant(file));
}

void TestFormToolkit::navigatorEnabling_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("enabled");
    // enabled lists the enabled button names joined by commas in allButtons order; at the first
    // row, first and prior are off.
    QTest::newRow("at the first row") << 3 << QStringList{} << false << "next,last,insert,delete,edit,refresh";
    QTest::newRow("in the middle") << 3 << QStringList{"next"} << false
                                   << "first,prior,next,last,insert,delete,edit,refresh";
    QTest::newRow("at the last row") << 3 << QStringList{"last"} << false << "first,prior,insert,delete,edit,refresh";
    // While editing, post and cancel turn on and edit and refresh turn off, while moving stays on.
    QTest::newRow("editing the middle row")
        << 3 << QStringList{"next", "edit"} << false << "first,prior,next,last,insert,delete,post,cancel";
    QTest::newRow("back to browsing") << 3 << QStringList{"next", "edit", "cancel"} << false
                                      << "first,prior,next,last,insert,delete,edit,refresh";
    // With one row, none of the move buttons are enabled.
    QTest::newRow("one row") << 1 << QStringList{} << false << "insert,delete,edit,refresh";
    // An empty table still allows insert and refresh.
    QTest::newRow("empty table") << 0 << QStringList{} << false << "insert,refresh";
    // A read-only table loses insert, delete and edit, even in the middle.
    QTest::newRow("read-only") << 3 << QStringList{"next"} << true << "first,prior,next,last,refresh";
}

void TestFormToolkit::navigatorEnabling()
{
    QFETCH(int, rows);
    QFETCH(QStringList, ops);
    QFETCH(bool, readOnly);
    QFETCH(QString, enabled);
    const QStringList names{"Alto", "Centro", "Vila Nova"};
    // mid(0, rows) takes the first rows names, so 0 gives an empty table.
    addBairros(names.mid(0, rows));
    auto t = openTable(Bairro, QStringLiteral("Bairro"));
    t->setReadOnly(readOnly);
    // Every button is created, so each one's enabled state can be read.
    ui::DbNavigator nav(t.get(), ui::DbNavigator::allButtons());
    for (const QString& op : ops) {
        if (op == QLatin1String("next"))
            nav.press(Nav::Next);
        else if (op == QLatin1String("last"))
            nav.press(Nav::Last);
        else if (op == QLatin1String("edit"))
            nav.press(Nav::Edit);
        else if (op == QLatin1String("cancel"))
            nav.press(Nav::Cancel);
    }
    QStringList on;
    // Looping in allButtons order gives the same order the expected strings use.
    for (Nav b : ui::DbNavigator::allButtons()) {
        if (nav.button(b)->isEnabled()) {
            QString name = nav.button(b)->objectName();
            // Each button's object name is its name plus "Button", which is cut off: "nextButton"
            // gives "next".
            on.append(name.chopped(int(QStringLiteral("Button").size())));
        }
    }
    QCOMPARE(on.join(u','), enabled);
}

void TestFormToolkit::navigatorDeleteAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("No keeps the row") << false << QStringList{"Alto", "Centro", "Vila Nova"};
    QTest::newRow("Yes deletes it") << true << QStringList{"Alto", "Vila Nova"};
}

void TestFormToolkit::navigatorDeleteAsks()
{
    QFETCH(bool, yes);
    QFETCH(QStringList, left);
    addBairros({QStringLiteral("Alto"), QStringLiteral("Centro"), QStringLiteral("Vila Nova")});
    auto t = openTable(Bairro, QStringLiteral("Bairro"));
    // Next moves to the middle row, the one the delete targets.
    ui::DbNavigator nav(t.get(), {Nav::Next, Nav::Delete});
    QTest::mouseClick(nav.button(Nav::Next), Qt::LeftButton);
    // Queued before the click because the question is put during the click.
    m_dialogs.queueAnswer(yes);
    QTest::mouseClick(nav.button(Nav::Delete), Qt::LeftButton);
    const ui::ScriptedDialogs::Entry asked{QStringLiteral("question"), QStringLiteral("Excluir o registro?")};
    QCOMPARE(m_dialogs.transcript(), QList<ui::ScriptedDialogs::Entry>{asked});
    // A fresh table reads the database again, so the list shows what is actually stored.
    auto fresh = openTable(Bairro, QStringLiteral("Bairro"));
    QStringList names;
    for (int i = 0; i < fresh->recordCount(); ++i)
        names.append(fresh->valueAt(i, QStringLiteral("Bairro")).toString());
    QCOMPARE(names, left);

    // The transcript is cleared so texts() below shows only the second question.
    m_dialogs.clear();
    // Replaces the default question text for later deletes.
    nav.setDeleteQuestion(QStringLiteral("Tem Certeza Que deseja Excluir Este Registro?"));
    m_dialogs.queueAnswer(false);
    nav.press(Nav::Delete);
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("Tem Certeza Que deseja Excluir Este Registro?")});
}

void TestFormToolkit::navigatorHints()
{
    addBairros({QStringLiteral("Centro")});
    auto t = openTable(Bairro, QStringLiteral("Bairro"));
    ui::DbNavigator nav(t.get(), {Nav::First, Nav::Prior, Nav::Next, Nav::Last});
    // Default hints come from the navigator itself.
    QCOMPARE(nav.button(Nav::First)->toolTip(), QStringLiteral("Primeiro"));
    QCOMPARE(nav.button(Nav::Prior)->toolTip(), QStringLiteral("Anterior"));
    QCOMPARE(nav.button(Nav::Next)->toolTip(), QStringLiteral("Próximo"));
    QCOMPARE(nav.button(Nav::Last)->toolTip(), QStringLiteral("Último"));
    // Buttons missing from the list still exist but are hidden.
    QVERIFY(nav.button(Nav::Next)->isVisibleTo(&nav));
    QVERIFY(!nav.button(Nav::Delete)->isVisibleTo(&nav));

    ui::DbNavigator ministries(
        t.get(), {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Edit, Nav::Post, Nav::Cancel});
    // Hints are given in the order of the buttons passed to the constructor.
    ministries.setHints({"Inicio", "Voltar", "Avançar", "Final", "Novo", "Alterar", "Salvar", "Cancelar"});
    QCOMPARE(ministries.button(Nav::Next)->toolTip(), QStringLiteral("Avançar"));
    QCOMPARE(ministries.button(Nav::Edit)->toolTip(), QStringLiteral("Alterar"));
    QCOMPARE(ministries.button(Nav::Post)->toolTip(), QStringLiteral("Salvar"));
}

void TestFormToolkit::gridAndDataSetSelectEachOther()
{
    addBairros({QStringLiteral("Vila Nova"), QStringLiteral("Centro"), QStringLiteral("Alto")});
    auto t = openTable(Bairro, QStringLiteral("Bairro"));
    ui::Form form;
    // The width 150 is given in the column entry, so fitting leaves it alone.
    auto* grid = add(form, new ui::DbGrid(t.get(), {{QStringLiteral("Bairro"), QStringLiteral("Bairro"), 150}}),
                     QStringLiteral("bairrosGrid"));
    auto* edit = add(form, new ui::DbEdit(t.get(), QStringLiteral("Bairro")), QStringLiteral("bairroEdit"));
    QVERIFY(showActive(form));
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bairro"));
    QCOMPARE(grid->columnWidth(0), 150);
    // The grid's selection follows the table's cursor in both directions.
    QCOMPARE(grid->selectedRow(), 0);
    t->last();
    QCOMPARE(grid->selectedRow(), 2);

    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    // A click on row 1 moves the table's cursor, and the bound edit follows.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(t->recNo(), 1);
    QCOMPARE(edit->text(), QStringLiteral("Centro"));
    QCOMPARE(grid->selectedRow(), 1);

    // Neither a double click nor F2 opens a cell editor; the grid only selects.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(grid->viewport()->findChildren<QLineEdit*>().isEmpty()); // no cell editor opens
    QCOMPARE(t->state(), State::Browse);

    // The row is appended and posted through the table, not the grid.
    t->append();
    t->setValue(QStringLiteral("Bairro"), QStringLiteral("Boa Vista"));
    QVERIFY(t->post());
    QCOMPARE(grid->model()->rowCount(), 4);
    // The new row is selected at the position the post gave it, and it shows the posted text.
    QCOMPARE(grid->selectedRow(), t->recNo());
    QCOMPARE(grid->model()->index(grid->selectedRow(), 0).data().toString(), QStringLiteral("Boa Vista"));
}

void TestFormToolkit::scriptedPictureColourAndFontDialogs()
{
    // The filter must name every listed picture pattern.
    const QString filter = ui::Dialogs::pictureFilter();
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif"})
        QVERIFY2(filter.contains(QLatin1String(pattern)), qPrintable(filter));

    // Answers queue by dialog kind and are taken in order; a queued nullopt stands for a cancelled
    // font dialog.
    m_dialogs.queueFileName(QStringLiteral("/fotos/ana.jpg"));
    m_dialogs.queueColor(QColor(Qt::blue));
    QFont bookman(QStringLiteral("Bookman Old Style"), 12);
    m_dialogs.queueFont(bookman);
    m_dialogs.queueFont(std::nullopt);
    // ui::dialogs() returns the installed scripted dialogs, so these calls take the answers queued
    // above.
    ui::Dialogs& d = ui::dialogs();
    QCOMPARE(d.openPictureFileName(QStringLiteral("Inserir Foto"), QString()), QStringLiteral("/fotos/ana.jpg"));
    QCOMPARE(d.chooseColor(Qt::white, QStringLiteral("Cor do texto")), QColor(Qt::blue));
    QCOMPARE(d.chooseFont(QFont(), QStringLiteral("Fonte")), std::optional<QFont>(bookman));
    QCOMPARE(d.chooseFont(QFont(), QStringLiteral("Fonte")), std::optional<QFont>());
    // With nothing queued, the calls give an empty path and an invalid colour, and are recorded as
    // unanswered.
    QCOMPARE(d.saveFileName(QStringLiteral("Salvar"), QString(), QString()), QString()); // nothing queued
    QVERIFY(!d.chooseColor(Qt::white).isValid());                                        // nothing queued
    const QList<ui::ScriptedDialogs::Entry> expected{{"openPictureFileName", "Inserir Foto"},
                                                     {"chooseColor", "Cor do texto"},
                                                     {"chooseFont", "Fonte"},
                                                     {"chooseFont", "Fonte"},
                                                     {"saveFileName", "Salvar"},
                                                     {"chooseColor", ""}};
    QCOMPARE(m_dialogs.transcript(), expected);
    // A dialog raised with no title is recorded with an empty string.
    QCOMPARE(m_dialogs.unansweredQuestions(), (QStringList{"Salvar", ""}));
    // Cleared here so cleanup does not fail on the two unanswered calls made on purpose above.
    m_dialogs.clear();
}

void TestFormToolkit::windowTitlesAreTheCaptions()
{
    // Kept so the test's own application name can be restored afterwards.
    const QString testName = QCoreApplication::applicationName();
    // Sets the display name and a locale whose month names the calendar uses.
    ui::setUpApplication(*qApp, QStringLiteral("Sacrium"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Sacrium"));
    // Month 12 comes out in Portuguese, which shows the locale reached a new calendar widget.
    QCOMPARE(QCalendarWidget().locale().monthName(12), QStringLiteral("dezembro"));
    // Once a display name is set, Qt appends it to every window title ("Login — Sacrium"): it must follow the
    // application name, never be set on its own.
    QCoreApplication::setApplicationName(QStringLiteral("SacriumCreden"));
    // After set-up the display name follows the application name.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("SacriumCreden"));
    // The test's own name is put back.
    QCoreApplication::setApplicationName(testName);

    ui::Form form;
    // The form's caption is expected as the window title unchanged, with no display name added.
    form.setWindowTitle(QStringLiteral("SACRIUM - Login de Abertura"));
    QVERIFY(showActive(form));
    // Read from the native window, which is where a display name would have been appended.
    QCOMPARE(form.windowHandle()->title(), QStringLiteral("SACRIUM - Login de Abertura"));
}

QTEST_MAIN(TestFormToolkit)
#include "tst_formtoolkit.moc"
