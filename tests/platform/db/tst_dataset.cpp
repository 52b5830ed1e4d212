/*
 * Exercises db::DataSet through db::Table on a small test database. Each slot opens a Table on the
 * people table, drives state changes (append, edit, post, cancel, remove) and cursor moves, then
 * checks the signals emitted, the hook callbacks run and what the database holds afterwards. init
 * gives every slot a fresh temporary home and database, and cleanup drops the database before the
 * home, so nothing carries over between slots. Data-driven slots pair a _data table with one
 * checking body; apply turns each textual operation into the matching Table call.
 */
#include "DbTestSupport.h"
#include "TempHome.h"
#include "platform/db/DbError.h"

#include <QSignalSpy>
#include <QtTest>

using db::DataSet;
using db::Filter;
using db::Table;
using State = db::DataSet::State;

namespace {

// Every Table in these slots is opened on this table name.
const QString Pessoa = QStringLiteral("TbPessoa");

// Turns a state into the word used in the expected strings of statesFollowOperations_data, so that
// a recorded signal sequence can be compared as one comma-joined text such as "Insert,Browse". A
// value not listed in the switch gives an empty string.
QString stateName(State s)
{
    switch (s) {
    case State::Inactive:
        return QStringLiteral("Inactive");
    case State::Browse:
        return QStringLiteral("Browse");
    case State::Edit:
        return QStringLiteral("Edit");
    case State::Insert:
        return QStringLiteral("Insert");
    }
    return {};
}

// "append", "edit", "post", "cancel", "remove" or "Field=value".
void apply(Table& t, const QString& op)
{
    // indexOf gives -1 when there is no '=', and the test eq > 0 also rejects a leading '=', so
    // "=x" falls through to the keywords and fails as unknown. For "Nome=Davi", eq is 4, giving
    // field "Nome" and value "Davi".
    const int eq = int(op.indexOf(u'='));
    if (eq > 0)
        t.setValue(op.left(eq), op.mid(eq + 1));
    else if (op == QLatin1String("append"))
        t.append();
    else if (op == QLatin1String("edit"))
        t.edit();
    else if (op == QLatin1String("post"))
        t.post();
    else if (op == QLatin1String("cancel"))
        t.cancel();
    else if (op == QLatin1String("remove"))
        t.remove();
    else
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + op));
}

} // namespace

class TestDataSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void statesFollowOperations_data();
    void statesFollowOperations();
    void editOnEmptyTableAppends();
    void newRecordSetsDefaults();
    void beforePostCanChangeFields();
    void beforePostAbortLeavesRowPending();
    void engineRefusalLeavesRowPending();
    void abandonedPostHoldsRowAndPosition_data();
    void abandonedPostHoldsRowAndPosition();
    void postedRowIsCurrentForHooksAndSignals_data();
    void postedRowIsCurrentForHooksAndSignals();
    void beforeDeleteCanAbandon();
    void afterScrollFiresOnMoves_data();
    void afterScrollFiresOnMoves();

private:
    // Created before the database in init and reset after it in cleanup, so the database is closed
    // while its home still exists.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

void TestDataSet::init()
{
    m_home = std::make_unique<TempHome>();
    m_db = dbtest::openTiny();
}

void TestDataSet::cleanup()
{
    m_db.reset();
    m_home.reset();
}

void TestDataSet::statesFollowOperations_data()
{
    // ops are applied in order after open; states is the comma-joined list of states signalled
    // after the opening Browse; stored is the Nome column in Is_Nome order afterwards. An empty
    // states string means the operations changed no state, as with remove, post or cancel done
    // while browsing.
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QString>("states");
    QTest::addColumn<QStringList>("stored");
    // The unchanged table: the three seeded names in index order.
    const QStringList abc{"Ana", "Beto", "Caio"};
    QTest::newRow("append, post") << QStringList{"append", "Nome=Davi", "post"} << "Insert,Browse"
                                  << QStringList{"Ana", "Beto", "Caio", "Davi"};
    QTest::newRow("append, cancel") << QStringList{"append", "Nome=Davi", "cancel"} << "Insert,Browse" << abc;
    QTest::newRow("edit, post") << QStringList{"edit", "Nome=Alba", "post"} << "Edit,Browse"
                                << QStringList{"Alba", "Beto", "Caio"};
    QTest::newRow("edit, cancel") << QStringList{"edit", "Nome=Alba", "cancel"} << "Edit,Browse" << abc;
    // Right after open the current row is the first by name, so that is the row deleted.
    QTest::newRow("remove") << QStringList{"remove"} << "" << QStringList{"Beto", "Caio"};
    QTest::newRow("remove while inserting drops the new row")
        << QStringList{"append", "Nome=Davi", "remove"} << "Insert,Browse" << abc;
    QTest::newRow("remove while editing deletes the row")
        << QStringList{"edit", "Nome=Alba", "remove"} << "Edit,Browse" << QStringList{"Beto", "Caio"};
    // The pending edit is posted before the insert begins, so Browse shows up between Edit and
    // Insert and both changes are stored.
    QTest::newRow("append while editing posts first")
        << QStringList{"edit", "Nome=Alba", "append", "Nome=Davi", "post"} << "Edit,Browse,Insert,Browse"
        << QStringList{"Alba", "Beto", "Caio", "Davi"};
    // A second edit while already editing neither signals again nor drops the typed value.
    QTest::newRow("edit while editing keeps the change")
        << QStringList{"edit", "Nome=Alba", "edit", "post"} << "Edit,Browse" << QStringList{"Alba", "Beto", "Caio"};
    QTest::newRow("post while browsing") << QStringList{"post"} << "" << abc;
    QTest::newRow("cancel while browsing") << QStringList{"cancel"} << "" << abc;
}

void TestDataSet::statesFollowOperations()
{
    QFETCH(QStringList, ops);
    QFETCH(QString, states);
    QFETCH(QStringList, stored);
    // Seeded out of alphabetical order, so the Is_Nome index, not insertion order, decides the
    // current row and the column order.
    dbtest::addPeople(*m_db, {"Caio", "Ana", "Beto"});
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    // The spy is attached before open so it sees the Browse that open emits; takeFirst removes
    // that entry, leaving only the signals caused by ops.
    QSignalSpy spy(&t, &DataSet::stateChanged);
    t.open();
    QCOMPARE(spy.takeFirst().at(0).value<State>(), State::Browse);
    for (const QString& op : ops)
        apply(t, op);
    QStringList seen;
    for (const QList<QVariant>& args : spy)
        seen.append(stateName(args.at(0).value<State>()));
    QCOMPARE(seen.join(u','), states);
    // Every row of the table ends back in Browse, whatever its operations were.
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(dbtest::column(t, QStringLiteral("Nome")), stored);
    const auto byName = [](Table& f) { f.setIndexName(QStringLiteral("Is_Nome")); };
    // byName gives the second read the same Is_Nome order as t, so both lists can be compared with
    // the same stored list.
    QCOMPARE(dbtest::freshColumn(*m_db, t, byName, QStringLiteral("Nome")), stored);
}

// edit on a table with no rows switches to Insert rather than Edit, and posting the row adds it.
void TestDataSet::editOnEmptyTableAppends()
{
    Table t(*m_db, Pessoa);
    t.open();
    QVERIFY(t.isEmpty());
    t.edit();
    QCOMPARE(t.state(), State::Insert);
    t.setValue(QStringLiteral("Nome"), QStringLiteral("Ana"));
    QVERIFY(t.post());
    QCOMPARE(m_db->count(Pessoa), 1);
}

void TestDataSet::newRecordSetsDefaults()
{
    Table t(*m_db, Pessoa);
    // The hook runs when append starts the row, before any setValue from the caller. Defaults
    // therefore show at once, and later values replace them: Pontos goes from 5 to 9, while Grupo
    // and Nasc keep 7 and the date.
    t.onNewRecord([](DataSet& ds) {
        ds.setValue(QStringLiteral("Grupo"), 7);
        ds.setValue(QStringLiteral("Nasc"), QDate(2020, 1, 2));
        ds.setValue(QStringLiteral("Pontos"), 5);
    });
    t.open();
    t.append();
    QCOMPARE(t.value(QStringLiteral("Grupo")).toInt(), 7); // the pending row shows the defaults at once
    t.setValue(QStringLiteral("Nome"), QStringLiteral("Ana"));
    t.setValue(QStringLiteral("Pontos"), 9); // what the user typed wins over the default
    QVERIFY(t.post());
    // Reading through a second Table shows what was stored; the posted row is the only one, so it
    // is current after open.
    Table fresh(*m_db, Pessoa);
    fresh.open();
    QCOMPARE(fresh.asInt(QStringLiteral("Grupo")), 7);
    QCOMPARE(fresh.asDate(QStringLiteral("Nasc")), QDate(2020, 1, 2));
    QCOMPARE(fresh.asInt(QStringLiteral("Pontos")), 9);
}

void TestDataSet::beforePostCanChangeFields()
{
    Table t(*m_db, Pessoa);
    // The hook runs inside post, before the write, and sees the pending values. "Joana" is stored
    // as "JOANA", and Pontos is stored as its length, 5.
    t.onBeforePost([](DataSet& ds) {
        const QString name = ds.asString(QStringLiteral("Nome"));
        ds.setValue(QStringLiteral("Nome"), name.toUpper());
        ds.setValue(QStringLiteral("Pontos"), name.size());
    });
    t.open();
    t.append();
    t.setValue(QStringLiteral("Nome"), QStringLiteral("Joana"));
    QVERIFY(t.post());
    Table fresh(*m_db, Pessoa);
    fresh.open();
    QCOMPARE(fresh.asString(QStringLiteral("Nome")), QStringLiteral("JOANA"));
    QCOMPARE(fresh.asInt(QStringLiteral("Pontos")), 5);
}

void TestDataSet::beforePostAbortLeavesRowPending()
{
    Table t(*m_db, Pessoa);
    // Throwing db::Abort from the hook makes post return false instead of letting an exception
    // out. The row stays in Insert with its values, and nothing is written.
    t.onBeforePost([](DataSet& ds) {
        if (ds.isNull(QStringLiteral("Grupo")))
            throw db::Abort();
    });
    t.open();
    t.append();
    t.setValue(QStringLiteral("Nome"), QStringLiteral("Ana"));
    QVERIFY(!t.post());
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.asString(QStringLiteral("Nome")), QStringLiteral("Ana"));
    QCOMPARE(m_db->count(Pessoa), 0);
    // Once Grupo has a value the hook lets the same pending row through, and exactly one row with
    // Grupo 3 is stored.
    t.setValue(QStringLiteral("Grupo"), 3);
    QVERIFY(t.post());
    QCOMPARE(m_db->count(Pessoa, Filter::eq(QStringLiteral("Grupo"), 3)), 1);
}

// Unlike an Abort, an engine refusal escapes post as a DbError, yet the row still stays pending
// with what was typed.
void TestDataSet::engineRefusalLeavesRowPending()
{
    dbtest::addPeople(*m_db, {"Ana", "Beto"});
    Table t(*m_db, Pessoa);
    t.open();
    t.append();
    t.setValue(QStringLiteral("Reg"), 2); // a key already taken
    t.setValue(QStringLiteral("Nome"), QStringLiteral("Caio"));
    try {
        t.post();
        QFAIL("a taken key was written again");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("Já existe um registro com o mesmo valor em 'Reg'."));
        QCOMPARE(e.kind(), db::DbError::Kind::Constraint);
    }
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.asString(QStringLiteral("Nome")), QStringLiteral("Caio"));
    QCOMPARE(m_db->count(Pessoa), 2);
    // Clearing Reg lets the engine number the row; the test expects 3, following the two seeded
    // rows.
    t.setValue(QStringLiteral("Reg"), QVariant());
    QVERIFY(t.post());
    QCOMPARE(dbtest::column(t, QStringLiteral("Nome")), (QStringList{"Ana", "Beto", "Caio"}));
    QCOMPARE(t.asInt(QStringLiteral("Reg")), 3);
}

void TestDataSet::abandonedPostHoldsRowAndPosition_data()
{
    // One row for each way of leaving the current row, plus append.
    QTest::addColumn<QString>("move");
    for (const char* m :
         {"next", "prior", "first", "last", "moveTo", "locate", "locateFilter", "findNearest", "findKey", "append"})
        QTest::newRow(m) << QString::fromLatin1(m);
}

void TestDataSet::abandonedPostHoldsRowAndPosition()
{
    QFETCH(QString, move);
    dbtest::addPeople(*m_db, {"Ana", "Beto", "Caio", "Davi"});
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    // Captured by reference, so the test can lift the block later without registering the hook
    // again.
    bool block = true;
    t.onBeforePost([&block](DataSet&) {
        if (block)
            throw db::Abort();
    });
    t.open();
    // The edit is made on row 1, the second row by name, so any move would have a row to land on.
    t.next();
    t.edit();
    t.setValue(QStringLiteral("Pontos"), 99);
    // Each move first tries to post the pending edit. Because the hook aborts, the move is
    // abandoned: moveTo, locate and findKey report false, and the others simply leave the cursor
    // where it was.
    if (move == QLatin1String("next"))
        t.next();
    else if (move == QLatin1String("prior"))
        t.prior();
    else if (move == QLatin1String("first"))
        t.first();
    else if (move == QLatin1String("last"))
        t.last();
    else if (move == QLatin1String("moveTo"))
        QVERIFY(!t.moveTo(3));
    else if (move == QLatin1String("locate"))
        QVERIFY(!t.locate(QStringLiteral("Nome"), QStringLiteral("Davi")));
    else if (move == QLatin1String("locateFilter"))
        QVERIFY(!t.locate(Filter::eq(QStringLiteral("Nome"), QStringLiteral("Davi"))));
    else if (move == QLatin1String("findNearest"))
        t.findNearest({QStringLiteral("D")});
    else if (move == QLatin1String("findKey"))
        QVERIFY(!t.findKey({4}));
    else if (move == QLatin1String("append"))
        t.append();
    // The user's change is still pending on the row it was made on, not carried to another row.
    QCOMPARE(t.state(), State::Edit);
    // recNo counts from zero: open lands on 0 and next moves to 1.
    QCOMPARE(t.recNo(), 1);
    QCOMPARE(t.asInt(QStringLiteral("Pontos")), 99);
    block = false;
    QVERIFY(t.post());
    QCOMPARE(m_db->count(Pessoa, Filter::eq(QStringLiteral("Pontos"), 99)), 1);
    // Checks that the 99 was stored on the row that was edited, not on a row that a move would
    // have reached.
    QCOMPARE(m_db->lookup(Pessoa, QStringLiteral("Nome"), QStringLiteral("Beto"), QStringLiteral("Pontos")).toInt(),
             99);
}

void TestDataSet::postedRowIsCurrentForHooksAndSignals_data()
{
    // expectedRow is where Is_Nome order puts the posted name among the three seeded rows.
    // Inserting "Beto" lands between the first two at 1, "Eva" after all three at 3, editing row 0
    // to "Eva" moves it down to 2, and editing row 2 to "Abel" moves it up to 0.
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("insert before the current row") << true << 2 << "Beto" << 1;
    QTest::newRow("insert after the current row") << true << 0 << "Eva" << 3;
    QTest::newRow("edit moving down") << false << 0 << "Eva" << 2;
    QTest::newRow("edit moving up") << false << 2 << "Abel" << 0;
}

void TestDataSet::postedRowIsCurrentForHooksAndSignals()
{
    QFETCH(bool, inserting);
    QFETCH(int, startRow);
    QFETCH(QString, name);
    QFETCH(int, expectedRow);
    dbtest::addPeople(*m_db, {"Ana", "Caio", "Davi"});
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    QStringList seenAfterPost, seenOnBrowse, seenOnScroll;
    t.onAfterPost([&](DataSet& ds) { seenAfterPost.append(ds.asString(QStringLiteral("Nome"))); });
    t.open();
    QVERIFY(t.moveTo(startRow));
    // Connected after moveTo, so the setup moves are not recorded.
    connect(&t, &DataSet::stateChanged, this, [&](State s) {
        if (s == State::Browse)
            seenOnBrowse.append(t.asString(QStringLiteral("Nome")));
    });
    connect(&t, &DataSet::scrolled, this, [&] { seenOnScroll.append(t.asString(QStringLiteral("Nome"))); });
    inserting ? t.append() : t.edit();
    t.setValue(QStringLiteral("Nome"), name);
    QVERIFY(t.post());
    // After post the cursor has followed the row to its sorted place, and the after-post hook, the
    // Browse signal and the last scroll signal all already see it as current.
    QCOMPARE(t.recNo(), expectedRow);
    QCOMPARE(seenAfterPost, QStringList{name});
    QCOMPARE(seenOnBrowse, QStringList{name});
    // value() gives an empty string when no scroll was recorded, so a missing signal fails the
    // comparison instead of reading out of range.
    QCOMPARE(seenOnScroll.value(seenOnScroll.size() - 1), name);
}

void TestDataSet::beforeDeleteCanAbandon()
{
    dbtest::addPeople(*m_db, {"Ana", "Beto"});
    Table t(*m_db, Pessoa);
    bool allow = false;
    int afterDelete = 0;
    t.onBeforeDelete([&allow](DataSet&) {
        if (!allow)
            throw db::Abort();
    });
    t.onAfterDelete([&afterDelete](DataSet&) { ++afterDelete; });
    t.open();
    // An Abort from the before-delete hook makes remove return false: the row count, the current
    // row and the after-delete hook are all left untouched.
    QVERIFY(!t.remove());
    QCOMPARE(m_db->count(Pessoa), 2);
    QCOMPARE(t.recordCount(), 2);
    QCOMPARE(t.asString(QStringLiteral("Nome")), QStringLiteral("Ana"));
    QCOMPARE(afterDelete, 0);
    allow = true;
    QVERIFY(t.remove());
    QCOMPARE(m_db->count(Pessoa), 1);
    // After a real delete of the first row, the next row becomes current, and the after-delete
    // hook runs once.
    QCOMPARE(t.asString(QStringLiteral("Nome")), QStringLiteral("Beto"));
    QCOMPARE(afterDelete, 1);
}

void TestDataSet::afterScrollFiresOnMoves_data()
{
    QTest::addColumn<QStringList>("moves");
    // An empty list means the move changed nothing. Examples are prior on the first row, first
    // while already there, or next after last, which is why "last, next" lists the last name only
    // once.
    QTest::addColumn<QStringList>("landedOn"); // the current name each time the hook ran
    QTest::newRow("next") << QStringList{"next"} << QStringList{"Beto"};
    QTest::newRow("prior at the first row") << QStringList{"prior"} << QStringList{};
    QTest::newRow("last, then next at the end") << QStringList{"last", "next"} << QStringList{"Davi"};
    QTest::newRow("next, prior") << QStringList{"next", "prior"} << QStringList{"Beto", "Ana"};
    QTest::newRow("locate") << QStringList{"locate"} << QStringList{"Caio"};
    QTest::newRow("first while there") << QStringList{"first"} << QStringList{};
}

void TestDataSet::afterScrollFiresOnMoves()
{
    QFETCH(QStringList, moves);
    QFETCH(QStringList, landedOn);
    dbtest::addPeople(*m_db, {"Ana", "Beto", "Caio", "Davi"});
    Table t(*m_db, Pessoa);
    t.setIndexName(QStringLiteral("Is_Nome"));
    QStringList seen;
    // Registered before open, so the landing on the first row is seen; the list is then cleared so
    // only the moves count.
    t.onAfterScroll([&seen](DataSet& ds) { seen.append(ds.asString(QStringLiteral("Nome"))); });
    t.open();
    QCOMPARE(seen, QStringList{"Ana"}); // opening lands on the first row
    seen.clear();
    QSignalSpy scrolled(&t, &DataSet::scrolled);
    for (const QString& m : moves) {
        if (m == QLatin1String("next"))
            t.next();
        else if (m == QLatin1String("prior"))
            t.prior();
        else if (m == QLatin1String("last"))
            t.last();
        else if (m == QLatin1String("first"))
            t.first();
        else if (m == QLatin1String("locate"))
            QVERIFY(t.locate(QStringLiteral("Nome"), QStringLiteral("Caio")));
    }
    QCOMPARE(seen, landedOn);
    // The spy is attached after open, and its count must equal the hook's, so the scrolled signal
    // and the after-scroll hook fire together.
    QCOMPARE(scrolled.count(), landedOn.size());
}

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
