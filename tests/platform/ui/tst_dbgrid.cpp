/*
 * Tests the data-aware grid against a throwaway SQLite database with one table. init builds a
 * fresh home, opens the database with the presentation schema and installs the scripted dialogs.
 * cleanup fails the test if any dialog was raised with no answer queued, then releases the
 * database before the home. Each test seeds rows through the database, opens a table with people()
 * or a query, builds a grid on it and checks headers, shown text, row colours, column widths or
 * the Ctrl+Delete path. The dialogs object is shared by all tests, so init clears its queue and
 * transcript every time.
 */
#include "TempHome.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Paths.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QHeaderView>
#include <QtTest>

#include <memory>

using Entry = ui::ScriptedDialogs::Entry;

namespace {

// Every insert, table and count in this file works on this one table.
const QString Pessoa = QStringLiteral("TbPessoa");

// A table whose fields carry each kind of presentation a grid reads from the schema.
db::SchemaDef presentationSchema()
{
    db::SchemaDef schema;
    // Cpf's mask ends in ";0;", so only its digits are stored, while Cep's ends in ";1;", so its
    // hyphen is stored too. Codigo carries a display format and Nome a display label. Tipo has no
    // presentation and is read only by the row-style test. The Is_Nome index is what people()
    // orders by.
    schema.tables.append(db::TableBuilder("TbPessoa")
                             .autoInc("Reg")
                             .text("Nome", 60, db::Required)
                             .label("Nome Completo")
                             .text("Cpf", 14)
                             .mask("999.999.999-99;0;_")
                             .text("Cep", 9)
                             .mask("99999-999;1;_")
                             .integer("Codigo")
                             .format("0000000-000")
                             .smallInt("Tipo")
                             .key({"Reg"})
                             .index("Is_Nome", {"Nome"})
                             .build());
    return schema;
}

// Gathers one column's display text in row order, so a test can compare a whole column with one
// QStringList; a model with no rows gives an empty list.
QStringList column(const QAbstractItemModel* model, int column = 0)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, column).data().toString());
    return out;
}

} // namespace

class TestDbGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void columnsShowWhatTheSchemaSays_data();
    void columnsShowWhatTheSchemaSays();
    void queryColumnsLearnTheirFieldsWhenOpened();
    void rowStyleColoursTheRows();
    void columnsFitTheFirstRows();
    void emptyListShowsItsTitlesWhole();
    void rowsPastTheFirstScreenfulAreNotMeasured();
    void fittingKeepsTheWidthsGiven();
    void ctrlDeleteAsksAndDeletes_data();
    void ctrlDeleteAsksAndDeletes();

private:
    // Returns whatever db::Database::insert gives back; the tests here ignore it.
    qint64 addPerson(const QVariantMap& values) { return m_db->insert(Pessoa, values); }
    // With open false the table stays closed, so a grid can be attached before any rows exist.
    std::unique_ptr<db::Table> people(bool open = true);

    // cleanup resets m_db before m_home, so the database is released before the home it was
    // created under.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
    // Outlives every test function; init clears it and installs it through ui::setDialogs, so the
    // grid's delete question is answered from its queue.
    ui::ScriptedDialogs m_dialogs;
};

void TestDbGrid::init()
{
    // The home is set up before the database path is built from os::Paths::dataDir().
    m_home = std::make_unique<TempHome>();
    db::Location where;
    where.alias = QStringLiteral("Grade");
    where.path = QDir(os::Paths::dataDir()).filePath(QStringLiteral("Grade.sqlite"));
    m_db = std::make_unique<db::Database>(where, presentationSchema());
    m_db->open();
    m_dialogs.clear();
    // Installed last, after the database is open, and removed first in cleanup.
    ui::setDialogs(&m_dialogs);
}

void TestDbGrid::cleanup()
{
    // Runs while the dialogs are still installed, so it sees only this test's questions.
    QCOMPARE(m_dialogs.unansweredQuestions(), QStringList());
    ui::setDialogs(nullptr);
    // Reverse order of init: the database goes before its home.
    m_db.reset();
    m_home.reset();
}

std::unique_ptr<db::Table> TestDbGrid::people(bool open)
{
    auto t = std::make_unique<db::Table>(*m_db, Pessoa);
    // Rows come back ordered by Nome, which the row-style and Ctrl+Delete tests rely on when they
    // step by row position.
    t->setIndexName(QStringLiteral("Is_Nome"));
    if (open)
        t->open();
    return t;
}

void TestDbGrid::columnsShowWhatTheSchemaSays_data()
{
    // An empty title means the form gives none, so the header must come from the schema's label or
    // else the field name.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("title"); // what the form gives
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("shown");
    // Under "999.999.999-99;0;_" the eleven stored digits fill the mask's digit places in order,
    // and the literals are put back only for display.
    QTest::newRow("digits of a masked number") << "Cpf" << QVariant("12345678901") << ""
                                               << "Cpf"
                                               << "123.456.789-01";
    // Only three digits are stored, so they fill the first three places and every later place
    // shows the blank character "_".
    QTest::newRow("digits still being filled") << "Cpf" << QVariant("123") << ""
                                               << "Cpf"
                                               << "123.___.___-__";
    // A null value shows as empty text, not as the mask's blank pattern.
    QTest::newRow("no number") << "Cpf" << QVariant() << ""
                               << "Cpf"
                               << "";
    // Cep's mask keeps its literals, so the stored "12345-678" is shown as is; the form's "CEP"
    // becomes the header.
    QTest::newRow("mask stored with its literals") << "Cep" << QVariant("12345-678") << "CEP"
                                                   << "CEP"
                                                   << "12345-678";
    // The format "0000000-000" splits 1234567890 into its first seven digits, a hyphen and its
    // last three.
    QTest::newRow("display format") << "Codigo" << QVariant(1234567890) << ""
                                    << "Codigo"
                                    << "1234567-890";
    QTest::newRow("display label") << "Nome" << QVariant("Ana") << ""
                                   << "Nome Completo"
                                   << "Ana";
    // A non-empty form title wins over the schema's display label "Nome Completo".
    QTest::newRow("the form's title first") << "Nome" << QVariant("Ana") << "Membro"
                                            << "Membro"
                                            << "Ana";
}

void TestDbGrid::columnsShowWhatTheSchemaSays()
{
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(QString, title);
    QFETCH(QString, header);
    QFETCH(QString, shown);
    // Nome is declared Required, so every row gets one; for the Nome rows the insert replaces that
    // same key with the tested value.
    QVariantMap values{{QStringLiteral("Nome"), QStringLiteral("Ana")}};
    values.insert(field, stored);
    addPerson(values);
    auto t = people();
    // Each column entry pairs a field with the title the form gives it.
    ui::DbGrid grid(t.get(), {{field, title}});
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), header);
    // Row 0 is the only row, so this is the tested field's display text.
    QCOMPARE(grid.model()->index(0, 0).data().toString(), shown);
    // What is stored is untouched.
    QCOMPARE(t->value(field), stored);
}

void TestDbGrid::queryColumnsLearnTheirFieldsWhenOpened()
{
    addPerson(
        {{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("Cpf"), QStringLiteral("98765432100")}});
    // A query over the same table, so its fields must still get the schema's label and mask.
    db::Query q(*m_db);
    db::QueryDef definition;
    definition.from = Pessoa;
    definition.select = {QStringLiteral("Nome"), QStringLiteral("Cpf")};
    q.setDefinition(definition);
    // The grid is attached before q.open(), so nothing about the fields is known yet when it is
    // built.
    ui::DbGrid grid(&q, {{QStringLiteral("Nome"), {}}, {QStringLiteral("Cpf"), {}}});
    // Opening the query is what must give the columns their label and mask.
    q.open();
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome Completo"));
    // Column 1 is Cpf, shown through its digits-only mask.
    QCOMPARE(column(grid.model(), 1), QStringList{"987.654.321-00"});
}

void TestDbGrid::rowStyleColoursTheRows()
{
    addPerson({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("Tipo"), 1}});
    addPerson({{QStringLiteral("Nome"), QStringLiteral("Beto")}, {QStringLiteral("Tipo"), 2}});
    addPerson({{QStringLiteral("Nome"), QStringLiteral("Caio")}, {QStringLiteral("Tipo"), 3}});
    auto t = people();
    // Kept as a constant so the pixel check below compares with the exact same colour.
    const QColor pale(255, 250, 200);
    // Built empty, so the row style below is set before there is any data set.
    ui::DbGrid grid;
    // Given before the data set, kept for it.
    grid.setRowStyle([&t, pale](int row) {
        // The callback gets a row position and reads that row straight from the table, so it
        // always sees the current values.
        const int tipo = t->valueAt(row, QStringLiteral("Tipo")).toInt();
        ui::RowStyle style;
        if (tipo == 2)
            style.text = QColor(Qt::red);
        if (tipo == 3)
            style.background = pale;
        return style;
    });
    // The third element of a column entry is a fixed width.
    grid.setDataSet(t.get(), {{QStringLiteral("Nome"), {}, 200}});
    // Reads one role of column 0 at a given row.
    const auto colour = [&grid](int row, int role) { return grid.model()->index(row, 0).data(role); };
    // Tipo 1 matches neither branch, so neither role carries data.
    QVERIFY(!colour(0, Qt::ForegroundRole).isValid());
    QVERIFY(!colour(0, Qt::BackgroundRole).isValid());
    QCOMPARE(colour(1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(!colour(1, Qt::BackgroundRole).isValid());
    QCOMPARE(colour(2, Qt::BackgroundRole).value<QColor>(), pale);

    // The painted row takes the colour (the first row is the selected one).
    grid.resize(300, 200);
    // Showing the grid is needed so the viewport is actually painted for the grab.
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Row 2 is not the selected row, so its cell is painted with the style's background and not
    // the selection colour.
    const QRect caio = grid.visualRect(grid.model()->index(2, 0));
    const QImage painted = grid.viewport()->grab().toImage();
    // Samples 3 pixels inside the cell's right edge, at its vertical middle, which should be plain
    // background and not text.
    QCOMPARE(QColor(painted.pixel(caio.right() - 3, caio.center().y())), pale);

    // The style follows the row's values as they change.
    t->last();
    // After last() the table sits on the third row by name, which has Tipo 3; setting it to 2 and
    // posting must swap the pale background for red text with no call on the grid.
    t->edit();
    t->setValue(QStringLiteral("Tipo"), 2);
    QVERIFY(t->post());
    QCOMPARE(colour(2, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(!colour(2, Qt::BackgroundRole).isValid());
}

// Column widths are fitted to the text of the rows first loaded, not only to the titles.
void TestDbGrid::columnsFitTheFirstRows()
{
    // Far longer than any other value or title, so it decides column 0's width.
    const QString longName = QStringLiteral("Congregação Evangélica do Jardim das Oliveiras");
    addPerson({{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("Codigo"), 7}});
    addPerson({{QStringLiteral("Nome"), longName}, {QStringLiteral("Codigo"), 8}});
    auto t = people();
    ui::DbGrid grid(t.get(), {{QStringLiteral("Nome"), {}}, {QStringLiteral("Codigo"), QStringLiteral("Código")}});
    // The grid's own font is the one its cells use, so it measures what is actually drawn.
    const QFontMetrics metrics(grid.font());
    // On failure, the message prints the column width next to the width the name needs.
    QVERIFY2(
        grid.columnWidth(0) >= metrics.horizontalAdvance(longName),
        qPrintable(
            QStringLiteral("%1 for a name of %2").arg(grid.columnWidth(0)).arg(metrics.horizontalAdvance(longName))));
    // A short column is at least as wide as its title.
    QVERIFY(grid.columnWidth(1) >= grid.horizontalHeader()->sectionSizeHint(1));
    // The Codigo values and their title are short, so that column must come out narrower than the
    // one holding the long name.
    QVERIFY(grid.columnWidth(1) < grid.columnWidth(0));
}

void TestDbGrid::emptyListShowsItsTitlesWhole()
{
    // Longer than its column's values would ever make it, so only the title can set this width.
    const QString title = QStringLiteral("Data de Nascimento do Membro");
    const QString longName = QStringLiteral("Congregação Evangélica do Jardim das Oliveiras");
    auto t = people();
    // The table is open but has no rows, so only the titles can size the columns.
    ui::DbGrid grid(t.get(), {{QStringLiteral("Nome"), title}, {QStringLiteral("Codigo"), QStringLiteral("Código")}});
    QVERIFY(grid.columnWidth(0) >= grid.horizontalHeader()->sectionSizeHint(0));
    QVERIFY(grid.columnWidth(0) >= QFontMetrics(grid.font()).horizontalAdvance(title));
    // The rows still fit the columns when they come.
    addPerson({{QStringLiteral("Nome"), longName}});
    // The refresh brings the first rows, so the column must now widen to the long name as well.
    t->refresh();
    QVERIFY(grid.columnWidth(0) >= QFontMetrics(grid.font()).horizontalAdvance(longName));
}

void TestDbGrid::rowsPastTheFirstScreenfulAreNotMeasured()
{
    // Sorts after every "Ana NNN", so it ends up at row 300, far past the first screenful.
    const QString longName = QStringLiteral("Zuleica Albuquerque dos Santos");
    // The 301 inserts run inside one transaction.
    m_db->transaction([&] {
        // arg(i, 3, 10, '0') pads to three digits, so 7 gives "Ana 007" and the names sort in
        // numeric order.
        for (int i = 0; i < 300; ++i)
            addPerson({{QStringLiteral("Nome"), QStringLiteral("Ana %1").arg(i, 3, 10, QLatin1Char('0'))}});
        addPerson({{QStringLiteral("Nome"), longName}});
    });
    auto t = people();
    ui::DbGrid grid(t.get(), {{QStringLiteral("Nome"), {}}});
    const QFontMetrics metrics(grid.font());
    // Only rows near the top are measured, so the width covers the short names...
    QVERIFY(grid.columnWidth(0) >= metrics.horizontalAdvance(QStringLiteral("Ana 000")));
    // ...but not the long name at the end of the list.
    QVERIFY(grid.columnWidth(0) < metrics.horizontalAdvance(longName));
}

void TestDbGrid::fittingKeepsTheWidthsGiven()
{
    // Needs more room than a column is given before rows arrive.
    const QString longName = QStringLiteral("Congregação Evangélica do Jardim das Oliveiras");
    addPerson({{QStringLiteral("Nome"), longName}, {QStringLiteral("Cep"), QStringLiteral("12345-678")}});
    // The table is left closed so every width below is set before there are rows.
    auto t = people(false);
    // Cep gets a fixed width of 33 through its column entry, while Nome and Cpf are left to
    // fitting.
    ui::DbGrid grid(t.get(),
                    {{QStringLiteral("Nome"), {}}, {QStringLiteral("Cep"), {}, 33}, {QStringLiteral("Cpf"), {}}});
    grid.setColumnWidth(2, 44); // by the form, before there are rows
    // The width column 0 has with titles only, kept to compare against after the rows arrive.
    const int empty = grid.columnWidth(0);
    // Opening the table is the first arrival of rows, which fits only the columns with no given
    // width.
    t->open();
    const QFontMetrics metrics(grid.font());
    QVERIFY(grid.columnWidth(0) > empty);
    QVERIFY(grid.columnWidth(0) >= metrics.horizontalAdvance(longName));
    // Both given widths survive the fit: the one from the column entry and the one set by
    // setColumnWidth.
    QCOMPARE(grid.columnWidth(1), 33);
    QCOMPARE(grid.columnWidth(2), 44);

    // Only the first rows fit the columns: a width the user chose afterwards stays.
    grid.setColumnWidth(0, 55);
    // A longer name would widen column 0 if fitting ran again; the refresh below shows that it
    // does not.
    addPerson({{QStringLiteral("Nome"), longName + QStringLiteral(" do Sul")}});
    t->refresh();
    QCOMPARE(grid.columnWidth(0), 55);
}

void TestDbGrid::ctrlDeleteAsksAndDeletes_data()
{
    // switchedOn says whether setDeleteConfirmation is called, editing puts the row in edit first,
    // and guardAllows is what the delete guard returns. modifiers go with the Delete key, answer
    // is the queued reply, asked is whether the question must appear, and left lists the names
    // expected to remain.
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("guardAllows");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("left");
    // The names in row order; the test always stands on the second row before pressing Delete.
    const QStringList all{"Ana", "Beto", "Caio"};
    const QStringList withoutBeto{"Ana", "Caio"};
    const int ctrl = Qt::ControlModifier;
    // Only this row both reaches the question and answers yes, so it is the only one that deletes.
    QTest::newRow("yes deletes") << true << false << true << ctrl << true << true << withoutBeto;
    QTest::newRow("no keeps") << true << false << true << ctrl << false << true << all;
    QTest::newRow("never switched on") << false << false << true << ctrl << true << false << all;
    // Delete without Ctrl never reaches the guard or the question.
    QTest::newRow("Delete alone") << true << false << true << int(Qt::NoModifier) << true << false << all;
    // A row pending edit blocks the delete before the guard is asked.
    QTest::newRow("a row pending") << true << true << true << ctrl << true << false << all;
    // The guard is called and says no, so the question is never put.
    QTest::newRow("refused before asking") << true << false << false << ctrl << true << false << all;
}

void TestDbGrid::ctrlDeleteAsksAndDeletes()
{
    QFETCH(bool, switchedOn);
    QFETCH(bool, editing);
    QFETCH(bool, guardAllows);
    QFETCH(int, modifiers);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(QStringList, left);
    const int ctrl = Qt::ControlModifier;
    // Three rows that sort in this same order under Is_Nome.
    for (const char* name : {"Ana", "Beto", "Caio"})
        addPerson({{QStringLiteral("Nome"), QString::fromLatin1(name)}});
    auto t = people();
    ui::DbGrid grid(t.get(), {{QStringLiteral("Nome"), {}}});
    if (switchedOn)
        grid.setDeleteConfirmation();
    // Counts calls to the guard; it is expected exactly once only when the switch is on, no edit
    // is pending and Ctrl is held, so the guard is consulted before the question.
    int guarded = 0;
    grid.addDeleteGuard([&] {
        ++guarded;
        return guardAllows;
    });
    // Moves to the second row, the one a delete would remove.
    t->next();
    if (editing)
        t->edit();
    // An answer is queued only when the question is expected, so the queue lines up with the
    // dialogs actually raised.
    if (asked)
        m_dialogs.queueAnswer(answer);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));

    const QList<Entry> question{{QStringLiteral("question"), QStringLiteral("Excluir o registro?")}};
    QCOMPARE(m_dialogs.transcript(), asked ? question : QList<Entry>());
    QCOMPARE(guarded, switchedOn && !editing && modifiers == ctrl ? 1 : 0);
    // The pending edit is cancelled before the checks, so the grid and the cursor show stored rows
    // only.
    if (editing)
        t->cancel();
    QCOMPARE(column(grid.model()), left);
    // The database count shows the row left storage and not just the model.
    QCOMPARE(m_db->count(Pessoa), left.size());
    // After a delete the cursor lands on the row that followed; otherwise it stays on the second
    // row.
    QCOMPARE(t->asString(QStringLiteral("Nome")), left.size() == 2 ? QStringLiteral("Caio") : QStringLiteral("Beto"));
}

QTEST_MAIN(TestDbGrid)
#include "tst_dbgrid.moc"
