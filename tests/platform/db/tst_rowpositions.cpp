/*
 * Checks how a Table's current row moves and what each position reads as rows are walked, posted,
 * filtered out and removed. Each test starts from the tiny database in a fresh TempHome and orders
 * TbPessoa by an index or by a field. A test then moves the cursor and compares it against
 * expected names or against dbtest::freshColumn, a second table opened with the same order. The
 * large case stores 3000 shuffled rows to test random reads, insert placement among many rows and
 * reads after a filter.
 */
#include "DbTestSupport.h"
#include "TempHome.h"

#include <QtTest>

using db::Filter;
using db::Table;

namespace {

const QString Pessoa = QStringLiteral("TbPessoa");

// An index name ("Is_Nome") or a field with an optional " desc" ("Nome desc").
void arrangeOrder(Table& t, const QString& order)
{
    // A name starting "Is_" is taken as an index. Anything else is a field, so "Nome desc" becomes
    // field "Nome" with the descending flag set, and a bare "Nome" sorts ascending.
    if (order.startsWith(QLatin1String("Is_")))
        t.setIndexName(order);
    else
        t.setOrder(QVector<db::OrderItem>{{order.section(u' ', 0, 0), order.endsWith(QLatin1String(" desc"))}});
}

} // namespace

// Where the current row is, and what each position reads, as rows are posted, moved, filtered out and removed.
class TestRowPositions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void eofLoopVisitsEveryRow_data();
    void eofLoopVisitsEveryRow();
    void deletingLoopEnds_data();
    void deletingLoopEnds();
    void postedRowTakesItsPlaceInOrder_data();
    void postedRowTakesItsPlaceInOrder();
    void rowLeavingFilterLeavesSet_data();
    void rowLeavingFilterLeavesSet();
    void removeKeepsSensibleRow_data();
    void removeKeepsSensibleRow();
    void manyRowsReadRightAtAnyPosition();

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

void TestRowPositions::init()
{
    m_home = std::make_unique<TempHome>();
    m_db = dbtest::openTiny();
}

void TestRowPositions::cleanup()
{
    m_db.reset();
    m_home.reset();
}

void TestRowPositions::eofLoopVisitsEveryRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("past one page") << 70;
}

void TestRowPositions::eofLoopVisitsEveryRow()
{
    QFETCH(int, rows);
    QStringList names;
    for (int i = 0; i < rows; ++i)
        names.append(QStringLiteral("Nome %1").arg(i, 3, 10, QLatin1Char('0')));
    dbtest::addPeople(*m_db, names);
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    QVERIFY(t.bof());
    QCOMPARE(t.eof(), rows == 0);
    QStringList visited;
    // The guard allows at most rows + 1 passes, so a next() that never reaches eof fails the
    // comparison instead of hanging. With 0 rows the table opens at both bof and eof and the loop
    // never runs.
    for (int guard = 0; !t.eof() && guard <= rows; ++guard) {
        visited.append(t.asString(QStringLiteral("Nome")));
        t.next();
    }
    QCOMPARE(visited, names);
    QVERIFY(t.eof());
    // And backwards from the end.
    t.last();
    visited.clear();
    // Walking back from last() and prepending must rebuild the same ascending list, which also
    // checks that prior() stops at bof.
    for (int guard = 0; !t.bof() && guard <= rows; ++guard) {
        visited.prepend(t.asString(QStringLiteral("Nome")));
        t.prior();
    }
    QCOMPARE(visited, names);
}

void TestRowPositions::deletingLoopEnds_data()
{
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("every row") << QList<int>{2, 2, 2, 2} << QStringList{};
    QTest::newRow("every row, without looking") << QList<int>{0, 0, 0, 0} << QStringList{};
    QTest::newRow("every other row") << QList<int>{2, 1, 2, 1} << QStringList{"B", "D"};
    QTest::newRow("the last row only") << QList<int>{1, 1, 1, 2} << QStringList{"A", "B", "C"};
    QTest::newRow("the first rows") << QList<int>{2, 2, 1, 1} << QStringList{"C", "D"};
}

void TestRowPositions::deletingLoopEnds()
{
    QFETCH(QList<int>, groups);
    QFETCH(QStringList, remaining);
    const QStringList names{"A", "B", "C", "D"};
    for (int i = 0; i < names.size(); ++i)
        dbtest::addPeople(*m_db, {names[i]}, groups[i]);
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    t.first();
    int guard = 0;
    const bool blind = groups.first() == 0; // the "delete until end of file" loop
    // After remove() the cursor must already stand on the following row, so the loop does not call
    // next(). Calling it would skip a row, and a remove that never reached eof would spin until
    // the guard stopped it.
    while (!t.eof() && ++guard < 20) {
        if (blind || t.asInt(QStringLiteral("Grupo")) == 2)
            t.remove();
        else
            t.next();
    }
    // The loop must end through eof, before the guard reaches 20.
    QVERIFY(guard < 20);
    QCOMPARE(dbtest::column(t, QStringLiteral("Nome")), remaining);
    QCOMPARE(m_db->count(Pessoa), remaining.size());
}

void TestRowPositions::postedRowTakesItsPlaceInOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("editName"); // empty: insert a row
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("grupo");
    QTest::addColumn<int>("expectedRow");
    const QVariant one(1), two(2), none;
    // Starting from Ana, Bruno, Daniel, Fabio (Ana alone in group 2), "Carla" lands between Bruno
    // and Daniel at row 2.
    QTest::newRow("insert in the middle") << "Is_Nome"
                                          << ""
                                          << "Carla" << one << 2;
    QTest::newRow("insert first") << "Is_Nome"
                                  << ""
                                  << "Aaron" << one << 0;
    QTest::newRow("insert last") << "Is_Nome"
                                 << ""
                                 << "Zeca" << one << 4;
    QTest::newRow("insert accented") << "Is_Nome"
                                     << ""
                                     << "álvaro" << one << 0;
    // "daniel" must land directly after "Daniel", at row 3.
    QTest::newRow("insert same name other case") << "Is_Nome"
                                                 << ""
                                                 << "daniel" << one << 3;
    // Under Is_Grupo the three group-1 rows come first, then Ana. Carla, in group 2, therefore
    // lands last at row 4, while a row with no group lands at row 0.
    QTest::newRow("insert in second group") << "Is_Grupo"
                                            << ""
                                            << "Carla" << two << 4;
    QTest::newRow("insert without group") << "Is_Grupo"
                                          << ""
                                          << "Zeca" << none << 0;
    // Descending, the order is Fabio, Daniel, Bruno, Ana, so Carla takes row 2.
    QTest::newRow("insert descending") << "Nome desc"
                                       << ""
                                       << "Carla" << one << 2;
    // Renaming Bruno to Gustavo leaves Ana, Daniel, Fabio, Gustavo, so the edited row ends at 3.
    QTest::newRow("edit moves to the end") << "Is_Nome"
                                           << "Bruno"
                                           << "Gustavo" << one << 3;
    QTest::newRow("edit moves to the start") << "Is_Nome"
                                             << "Fabio"
                                             << "Abel" << one << 0;
    QTest::newRow("edit keeps its place") << "Is_Nome"
                                          << "Daniel"
                                          << "Danilo" << one << 2;
    // Ana keeps her name but moves from group 2 to group 1, which carries her from the last row to
    // row 0.
    QTest::newRow("edit changes group") << "Is_Grupo"
                                        << "Ana"
                                        << "Ana" << one << 0;
}

void TestRowPositions::postedRowTakesItsPlaceInOrder()
{
    QFETCH(QString, order);
    QFETCH(QString, editName);
    QFETCH(QString, name);
    QFETCH(QVariant, grupo);
    QFETCH(int, expectedRow);
    dbtest::addPeople(*m_db, {"Fabio", "Bruno", "Daniel"}, 1);
    dbtest::addPeople(*m_db, {"Ana"}, 2);
    Table t(*m_db, Pessoa);
    arrangeOrder(t, order);
    t.open();
    // Every case starts from the last row, so the checked position must come from re-placing the
    // posted row and not from where the cursor stood.
    t.last();
    if (editName.isEmpty()) {
        t.append();
    } else {
        QVERIFY(t.locate(QStringLiteral("Nome"), editName));
        t.edit();
    }
    t.setValue(QStringLiteral("Nome"), name);
    t.setValue(QStringLiteral("Grupo"), grupo);
    QVERIFY(t.post());
    QCOMPARE(t.recNo(), expectedRow);
    QCOMPARE(t.asString(QStringLiteral("Nome")), name);
    // freshColumn reads the column through a second table with the same order. Matching it proves
    // the open table's in-memory order equals a new read after the post.
    const QStringList stored = dbtest::freshColumn(
        *m_db, t, [&order](Table& f) { arrangeOrder(f, order); }, QStringLiteral("Nome"));
    QCOMPARE(dbtest::column(t, QStringLiteral("Nome")), stored);
}

void TestRowPositions::rowLeavingFilterLeavesSet_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("current");
    // With the filter Grupo = 1 the set is A, B, C, D. Moving B (row 1) to group 2 drops it and
    // leaves the cursor on the next row, C.
    QTest::newRow("edited middle row") << false << 1 << "C";
    QTest::newRow("edited first row") << false << 0 << "B";
    // Removing the last filtered row leaves no next row, so the cursor falls back to the previous
    // one, C.
    QTest::newRow("edited last row") << false << 3 << "C";
    // A new row posted outside the filter never joins the set: the count stays 4 and the cursor
    // returns to B, where it stood before append.
    QTest::newRow("inserted row outside the filter") << true << 1 << "B";
}

void TestRowPositions::rowLeavingFilterLeavesSet()
{
    QFETCH(bool, inserting);
    QFETCH(int, startRow);
    QFETCH(QString, current);
    dbtest::addPeople(*m_db, {"A", "B", "C", "D"}, 1);
    dbtest::addPeople(*m_db, {"X"}, 2);
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.setFilter(Filter::eq(QStringLiteral("Grupo"), 1));
    t.open();
    QCOMPARE(t.recordCount(), 4);
    t.moveTo(startRow);
    if (inserting) {
        t.append();
        t.setValue(QStringLiteral("Nome"), QStringLiteral("E"));
    } else {
        t.edit();
    }
    t.setValue(QStringLiteral("Grupo"), 2);
    QVERIFY(t.post());
    QCOMPARE(t.recordCount(), inserting ? 4 : 3);
    QCOMPARE(t.asString(QStringLiteral("Nome")), current);
    QVERIFY(!dbtest::column(t, QStringLiteral("Grupo")).contains(QStringLiteral("2")));
    // Storage must hold two group-2 rows, X plus the moved or inserted one, although the filtered
    // set shows none.
    QCOMPARE(m_db->count(Pessoa, Filter::eq(QStringLiteral("Grupo"), 2)), 2);
}

void TestRowPositions::removeKeepsSensibleRow_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("current");
    const QStringList abcd{"A", "B", "C", "D"};
    // Removing moves to the following row when there is one. Removing the last row (D) falls back
    // to C.
    QTest::newRow("first") << abcd << 0 << "B";
    QTest::newRow("middle") << abcd << 1 << "C";
    QTest::newRow("last") << abcd << 3 << "C";
    // Removing the only row leaves an empty set, in which asString gives an empty string.
    QTest::newRow("only row") << QStringList{"A"} << 0 << "";
}

void TestRowPositions::removeKeepsSensibleRow()
{
    QFETCH(QStringList, names);
    QFETCH(int, startRow);
    QFETCH(QString, current);
    dbtest::addPeople(*m_db, names);
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    t.moveTo(startRow);
    QVERIFY(t.remove());
    QCOMPARE(t.recordCount(), names.size() - 1);
    QCOMPARE(t.asString(QStringLiteral("Nome")), current);
    // An empty set must report recNo -1 with both bof and eof true. Otherwise the row read through
    // valueAt at recNo must agree with asString.
    if (t.isEmpty()) {
        QCOMPARE(t.recNo(), -1);
        QVERIFY(t.bof());
        QVERIFY(t.eof());
    } else {
        QCOMPARE(t.valueAt(t.recNo(), QStringLiteral("Nome")).toString(), current);
    }
}

void TestRowPositions::manyRowsReadRightAtAnyPosition()
{
    const int n = 3000;
    {
        // All 3000 inserts share one transaction, committed before the block closes.
        db::Transaction tx(*m_db);
        for (int i = 0; i < n; ++i) {
            // 7919 has no factor in common with 3000, so k visits every value from 0 to 2999
            // exactly once, in scrambled order: i = 1 gives 1919 and i = 2 gives 838. Since Pontos
            // equals k, the row at sorted position r holds Pontos r.
            const int k = (i * 7919) % n; // stored out of name order
            m_db->insert(Pessoa, {{QStringLiteral("Nome"), QStringLiteral("Membro %1").arg(k, 4, 10, QLatin1Char('0'))},
                                  {QStringLiteral("Grupo"), k % 7},
                                  {QStringLiteral("Pontos"), k}});
        }
        tx.commit();
    }
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    QCOMPARE(t.recordCount(), n);
    // The probes jump between both ends and the rows on and beside 64, 128 and 640, so reads by
    // position are tested out of sequence.
    const QList<int> probes{2999, 0, 63, 64, 65, 1, 127, 128, 1500, 1999, 2998, 640, 639};
    for (int row : probes) {
        QCOMPARE(t.valueAt(row, QStringLiteral("Pontos")).toInt(), row);
        QVERIFY(t.moveTo(row));
        QCOMPARE(t.asString(QStringLiteral("Nome")), QStringLiteral("Membro %1").arg(row, 4, 10, QLatin1Char('0')));
        QCOMPARE(t.asInt(QStringLiteral("Grupo")), row % 7);
    }
    // A posted row among thousands lands between its neighbours.
    t.append();
    t.setValue(QStringLiteral("Nome"), QStringLiteral("Membro 1500a"));
    QVERIFY(t.post());
    // "Membro 1500a" sorts after "Membro 1500" and before "Membro 1501", so it takes row 1501 and
    // pushes later rows down by one. Row 1502 then holds Pontos 1501, and row 3000 holds 2999.
    QCOMPARE(t.recNo(), 1501);
    QCOMPARE(t.valueAt(1500, QStringLiteral("Pontos")).toInt(), 1500);
    QCOMPARE(t.valueAt(1502, QStringLiteral("Pontos")).toInt(), 1501);
    QCOMPARE(t.valueAt(n, QStringLiteral("Pontos")).toInt(), n - 1);
    // The place is found a page of spread rows at a time: rows landing on and beside the samples' edges, at both
    // ends, and a name already there (after it: the newer row) all land where a fresh read puts them.
    const QStringList names{"Membro 0047a", "Membro 0046", "Membro 0094a", "A",
                            "Membro 2999a", "Membro 0000", "Membro 2047a", "Membro 1500"};
    for (const QString& name : names) {
        t.append();
        t.setValue(QStringLiteral("Nome"), name);
        QVERIFY(t.post());
        QCOMPARE(t.asString(QStringLiteral("Nome")), name);
        const int at = t.recNo();
        // Each new name must not sort below its upper neighbour's bound: the previous row compares
        // less than or equal and the next compares strictly greater. A repeated name such as
        // "Membro 1500" therefore lands after the existing one, and "A" lands at row 0.
        QVERIFY2(at == 0 || t.valueAt(at - 1, QStringLiteral("Nome")).toString() <= name, qPrintable(name));
        QVERIFY2(at == t.recordCount() - 1 || t.valueAt(at + 1, QStringLiteral("Nome")).toString() > name,
                 qPrintable(name));
    }
    const QStringList placed = dbtest::column(t, QStringLiteral("Nome"));
    QCOMPARE(placed,
             dbtest::freshColumn(
                 *m_db, t, [](Table& f) { f.setIndexName(QStringLiteral("Is_Nome")); }, QStringLiteral("Nome")));

    t.setFilter(Filter::eq(QStringLiteral("Grupo"), 3));
    // The appended rows set no Grupo, so only original rows count. k from 0 to 2999 with k % 7 ==
    // 3 runs 3, 10, …, 2999, which is (3000 - 3 + 6) / 7 = 429 rows.
    QCOMPARE(t.recordCount(), (n - 3 + 6) / 7);
    for (int row = 0; row < t.recordCount(); row += 37)
        QCOMPARE(t.valueAt(row, QStringLiteral("Pontos")).toInt(), row * 7 + 3);
}

QTEST_GUILESS_MAIN(TestRowPositions)
#include "tst_rowpositions.moc"
