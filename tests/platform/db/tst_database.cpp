/*
 * Tests the database layer: where the file is placed and how an alias file moves it,
 * per-connection settings, whether posted rows are kept, what two connections see of each other,
 * nested transactions and their guard, reuse of read statements, schema upgrades, and index
 * maintenance and use. init gives every case a fresh TempHome, so each datastore::openDatabase
 * call starts from no file or builds on what the case itself wrote. Cases that concern the
 * embedded file skip when testdb::onServer() is true. Several cases open two Database objects on
 * one place to act as two programs. The upgrade cases build their own small database from
 * dbtest::tinySchema under a separate alias.
 */
#include "DbTestSupport.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/SqlError.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using db::Filter;
using db::Table;

// Lets orderedReadsUseTheIndexes_data put a Filter into a QTest column.
Q_DECLARE_METATYPE(db::Filter)

namespace {
const QString Cad = QStringLiteral("TbCad");
const QString Nome = QStringLiteral("Nome");

void writeAliasFile(const QString& text)
{
    // The file is opened WriteOnly, which truncates it, and is closed when f leaves scope, before
    // the caller opens the database. A failed QVERIFY here returns from this helper only, but
    // still marks the test as failed.
    QFile f(db::Location::aliasFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write(text.toUtf8());
}

QStringList storedNames(db::Database& database)
{
    // The rows are read through the name index, so the result is in collation order, and a new
    // Table sees every row committed on that connection.
    Table t(database, Cad);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    return dbtest::column(t, Nome);
}

// The engine's plan in its own words; a sort of the whole table shows as "TEMP B-TREE" or "Sort".
QString planOf(db::Database& database, const db::SqlText& sql)
{
    QStringList steps;
    if (!database.location().isServer()) {
        // The statement is run with its own binds. In each plan row, column 3 is the detail text
        // of one step.
        db::Rows q = db::RawAccess::run(database, {QStringLiteral("EXPLAIN QUERY PLAN ") + sql.sql, sql.binds});
        while (q.next())
            steps.append(q.value(3).toString());
        return steps.join(u'\n');
    }
    // The server plans no prepared EXPLAIN: the (numeric) values go into the text.
    QString text = sql.sql;
    for (const QVariant& v : sql.binds)
        text.replace(text.indexOf(u'?'), 1, QString::number(v.toLongLong()));
    // A few rows sort faster than they are read through an index: what counts is that an index can give the order.
    QSqlQuery q(QSqlDatabase::database(db::RawAccess::connectionName(database)));
    // The setting applies to this connection's later statements, and its result is not checked.
    q.exec(QStringLiteral("SET enable_sort = off"));
    if (!q.exec(QStringLiteral("EXPLAIN ") + text))
        return q.lastError().text();
    while (q.next())
        steps.append(q.value(0).toString());
    return steps.join(u'\n');
}
} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void defaultFileIsCreatedOnce();
    void aliasFileMovesTheDatabase_data();
    void aliasFileMovesTheDatabase();
    void unusableAliasIsRefused_data();
    void unusableAliasIsRefused();

    void everyConnectionWritesThrough();
    void postedRowSurvivesClosing_data();
    void postedRowSurvivesClosing();
    void connectionsSeeEachOthersCommittedRows();
    void nestedTransactions_data();
    void nestedTransactions();
    void closingDropsAnUnfinishedTransaction();
    void transactionGuardRollsBackOnError();
    void readsOfOneTextKeepTheirOwnRows();
    void failedStatementIsNeverCommittedSilently();
    void olderDatabaseIsUpgradedStepByStep();
    void namesOfAnOlderFileGetTheirSortKeys();
    void upgradeStopsRequiringAField();

    void indexesAreMaintained();
    void orderedReadsUseTheIndexes_data();
    void orderedReadsUseTheIndexes();

private:
    std::unique_ptr<TempHome> m_home;
};

void TestDatabase::init()
{
    db::setAssertOnUnknownNames(false); // some cases hand the layer a misspelt name on purpose
    // A fresh home for every case means no database file or alias file is left over from the one
    // before.
    m_home = std::make_unique<TempHome>();
}

void TestDatabase::cleanup()
{
    m_home.reset();
}

void TestDatabase::defaultFileIsCreatedOnce()
{
    if (testdb::onServer())
        QSKIP("the embedded file");
    const QString expected = m_home->file(QStringLiteral("Dados/Kel280.sqlite"));
    // resolve only works out the path. The next check shows that nothing is created yet.
    QCOMPARE(db::Location::resolve(QStringLiteral("Kel280")).path, expected);
    QVERIFY(!QFile::exists(expected));
    {
        auto database = datastore::openDatabase();
        QVERIFY(database->wasCreated());
        QCOMPARE(database->location().path, expected);
        // The first open creates the file and writes the installation rows, here 4 members.
        QCOMPARE(database->count(QStringLiteral("TbMemb")), 4);
    }
    // The inner block has ended, so the first Database is destroyed before the file is opened a
    // second time.
    QVERIFY(QFile::exists(expected));
    auto again = datastore::openDatabase();
    QVERIFY(!again->wasCreated());
    QCOMPARE(again->count(QStringLiteral("TbMemb")), 4); // installation rows are not written twice
    QCOMPARE(again->count(QStringLiteral("TbLogin")), 2);
}

void TestDatabase::aliasFileMovesTheDatabase_data()
{
    QTest::addColumn<QString>("aliasText"); // %1: a folder outside the installation
    QTest::addColumn<QString>("expected");  // relative to the installation folder, or %1
    QTest::newRow("absolute path") << "[Kel280]\nPath=%1/rede/Banco.sqlite\n"
                                   << "%1/rede/Banco.sqlite";
    QTest::newRow("accented folder") << "[Kel280]\nPath=%1/Secretária/Igreja São João.sqlite\n"
                                     << "%1/Secretária/Igreja São João.sqlite";
    QTest::newRow("path relative to the installation") << "[Kel280]\nPath=Outro/Kel.sqlite\n"
                                                       << "Outro/Kel.sqlite";
    QTest::newRow("driver named, default place") << "[Kel280]\nDriver=SQLite\n"
                                                 << "Dados/Kel280.sqlite";
    // A section for another alias leaves this database at its default place.
    QTest::newRow("only another alias") << "[Teste]\nPath=%1/teste.sqlite\n"
                                        << "Dados/Kel280.sqlite";
}

void TestDatabase::aliasFileMovesTheDatabase()
{
    if (testdb::onServer())
        QSKIP("the embedded file");
    QFETCH(QString, aliasText);
    QFETCH(QString, expected);
    QTemporaryDir elsewhere;
    // %1 becomes a temporary folder outside the home. The alias file must exist before
    // openDatabase reads it.
    writeAliasFile(QString(aliasText).replace(QLatin1String("%1"), elsewhere.path()));
    // An expected path that starts with %1 is absolute in that folder. Any other is taken relative
    // to the home.
    const QString path = expected.startsWith(QLatin1String("%1"))
                             ? QString(expected).replace(QLatin1String("%1"), elsewhere.path())
                             : m_home->file(expected);
    {
        auto database = datastore::openDatabase();
        QVERIFY(database->wasCreated());
        QCOMPARE(database->location().path, path);
        database->insert(Cad, {{Nome, QStringLiteral("Ana")}});
    }
    QVERIFY(QFile::exists(path));
    // The default file may exist only when the alias resolves to it. In the absolute-path row it
    // must not be created as well.
    QCOMPARE(QFile::exists(m_home->file(QStringLiteral("Dados/Kel280.sqlite"))),
             path == m_home->file(QStringLiteral("Dados/Kel280.sqlite")));
    auto again = datastore::openDatabase();
    QVERIFY(!again->wasCreated());
    // A second open finds the row the first one wrote at the moved place.
    QCOMPARE(storedNames(*again), QStringList{"Ana"});
}

void TestDatabase::unusableAliasIsRefused_data()
{
    QTest::addColumn<QString>("aliasText");
    QTest::addColumn<QString>("message"); // the start of it
    QTest::newRow("unknown driver") << "[Kel280]\nDriver=Paradox\n"
                                    << "Driver de banco de dados não suportado: paradox";
    QTest::newRow("folder that is a file") << "[Kel280]\nPath=bloqueio/Kel280.sqlite\n"
                                           << "Não foi possível abrir o banco de dados";
}

void TestDatabase::unusableAliasIsRefused()
{
    if (testdb::onServer())
        QSKIP("the embedded file");
    QFETCH(QString, aliasText);
    QFETCH(QString, message);
    // A plain file named bloqueio makes the path in the second row run through a file, so the
    // database there cannot be opened.
    QFile blocker(m_home->file(QStringLiteral("bloqueio")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    writeAliasFile(aliasText);
    try {
        // Only a DbError whose message starts with the row's text passes. A successful open
        // reaches QFAIL.
        datastore::openDatabase();
        QFAIL("the database opened");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

void TestDatabase::everyConnectionWritesThrough()
{
    if (testdb::onServer())
        QSKIP("the embedded file's journal and sync settings");
    auto first = datastore::openDatabase();
    auto second = datastore::openDatabase();
    // Both connections are checked, because synchronous and busy_timeout are settings of each
    // connection.
    for (db::Database* database : {first.get(), second.get()}) {
        const auto pragma = [database](const char* name) {
            db::Rows q = db::RawAccess::run(*database, {QStringLiteral("PRAGMA ") + QLatin1String(name), {}});
            return q.next() ? q.value(0).toString() : QString();
        };
        QCOMPARE(pragma("journal_mode"), QStringLiteral("wal")); // readers never wait for the writer
        QCOMPARE(pragma("synchronous"), QStringLiteral("2"));    // FULL: a commit is on disk when it returns
        QVERIFY(pragma("busy_timeout").toInt() >= 1000);         // a writer waits for another instead of failing
    }
}

void TestDatabase::postedRowSurvivesClosing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("sameConnection");
    QTest::newRow("table post, new connection") << "post" << false;
    QTest::newRow("table post, same connection reopened") << "post" << true;
    QTest::newRow("insert") << "insert" << false;
    QTest::newRow("post inside a committed transaction") << "transaction" << false;
}

void TestDatabase::postedRowSurvivesClosing()
{
    QFETCH(QString, how);
    QFETCH(bool, sameConnection);
    auto database = datastore::openDatabase();
    if (how == QLatin1String("insert")) {
        // The leap-day date checks that a date comes back unchanged after closing.
        database->insert(Cad, {{Nome, QStringLiteral("Ana")}, {QStringLiteral("DataCad"), QDate(2024, 2, 29)}});
    } else {
        std::optional<db::Transaction> tx;
        // The optional guard is engaged only in the transaction row. The post then runs inside it,
        // and the commit follows.
        if (how == QLatin1String("transaction"))
            tx.emplace(*database);
        Table t(*database, Cad);
        t.open();
        t.append();
        t.setValue(Nome, QStringLiteral("Ana"));
        t.setValue(QStringLiteral("DataCad"), QDate(2024, 2, 29));
        QVERIFY(t.post());
        if (tx)
            tx->commit();
        // No transaction is left open that closing could drop.
        QVERIFY(!database->inTransaction());
    }
    if (sameConnection) {
        // Closes and reopens the same object. The other rows destroy it and open a new one.
        database->close();
        QVERIFY(!database->isOpen());
        database->open();
    } else {
        database.reset();
        database = datastore::openDatabase();
    }
    Table t(*database, Cad);
    t.open();
    QCOMPARE(t.recordCount(), 1);
    QCOMPARE(t.asString(Nome), QStringLiteral("Ana"));
    QCOMPARE(t.asDate(QStringLiteral("DataCad")), QDate(2024, 2, 29));
}

void TestDatabase::connectionsSeeEachOthersCommittedRows()
{
    auto first = datastore::openDatabase();
    auto second = datastore::openDatabase();
    Table mine(*first, Cad);
    mine.setIndexName(QStringLiteral("Is_Nome"));
    Table theirs(*second, Cad);
    theirs.setIndexName(QStringLiteral("Is_Nome"));
    mine.open();
    theirs.open();
    mine.append();
    mine.setValue(Nome, QStringLiteral("Beto"));
    QVERIFY(mine.post());
    // theirs was opened before the post, so it shows the new row only after a refresh.
    theirs.refresh();
    QCOMPARE(dbtest::column(theirs, Nome), QStringList{"Beto"});

    // The only row, Beto, is current, so edit renames that row.
    theirs.edit();
    theirs.setValue(Nome, QStringLiteral("Alberto"));
    QVERIFY(theirs.post());
    theirs.append();
    theirs.setValue(Nome, QStringLiteral("Caio"));
    QVERIFY(theirs.post());
    mine.refresh();
    QCOMPARE(dbtest::column(mine, Nome), (QStringList{"Alberto", "Caio"}));

    // Work still inside a transaction is not seen until it is committed.
    first->begin();
    first->insert(Cad, {{Nome, QStringLiteral("Davi")}});
    theirs.refresh();
    // Neither the table read nor a count on the second connection sees the uncommitted row: still
    // 2, not 3.
    QCOMPARE(theirs.recordCount(), 2);
    QCOMPARE(second->count(Cad), 2);
    first->commit();
    theirs.refresh();
    QCOMPARE(dbtest::column(theirs, Nome), (QStringList{"Alberto", "Caio", "Davi"}));

    // Saving a row another program removed meanwhile is refused, not turned into nothing.
    QVERIFY(mine.locate(Nome, QStringLiteral("Caio")));
    mine.edit();
    mine.setValue(Nome, QStringLiteral("Caio César"));
    // The second connection deletes Caio between edit and post.
    second->remove(Cad, Filter::eq(Nome, QStringLiteral("Caio")));
    QVERIFY_THROWS_EXCEPTION(db::DbError, mine.post());
    // The refused post leaves the table in Edit, so the typed change is not lost. The count on the
    // second connection shows the row was not written back.
    QCOMPARE(mine.state(), db::DataSet::State::Edit);
    QCOMPARE(second->count(Cad), 2);
    mine.cancel();
    // Once refreshed the row reads as gone, and the current row stays sensible.
    mine.refresh();
    QCOMPARE(dbtest::column(mine, Nome), (QStringList{"Alberto", "Davi"}));
    // The current row was deleted, yet the refresh leaves a row position that is not negative.
    QVERIFY(mine.recNo() >= 0);
}

void TestDatabase::nestedTransactions_data()
{
    QTest::addColumn<bool>("innerCommits");
    QTest::addColumn<bool>("outerCommits");
    QTest::addColumn<QStringList>("kept");
    // Rolling back the inner level undoes only Beto. Ana and Caio stay because the outer level
    // commits.
    QTest::newRow("inner rolled back, outer committed") << false << true << QStringList{"Ana", "Caio"};
    QTest::newRow("both committed") << true << true << QStringList{"Ana", "Beto", "Caio"};
    // An outer rollback undoes everything, including an inner level that committed.
    QTest::newRow("inner committed, outer rolled back") << true << false << QStringList{};
    QTest::newRow("both rolled back") << false << false << QStringList{};
}

void TestDatabase::nestedTransactions()
{
    QFETCH(bool, innerCommits);
    QFETCH(bool, outerCommits);
    QFETCH(QStringList, kept);
    auto database = datastore::openDatabase();
    database->begin();
    database->insert(Cad, {{Nome, QStringLiteral("Ana")}});
    database->begin();
    database->insert(Cad, {{Nome, QStringLiteral("Beto")}});
    innerCommits ? database->commit() : database->rollback();
    // Ending the inner level leaves the outer one open.
    QVERIFY(database->inTransaction());
    database->insert(Cad, {{Nome, QStringLiteral("Caio")}});
    outerCommits ? database->commit() : database->rollback();
    QVERIFY(!database->inTransaction());
    QCOMPARE(storedNames(*database), kept);
    // A separate connection must see the same rows, so the result is in storage and not only
    // visible on this connection.
    auto other = datastore::openDatabase();
    QCOMPARE(storedNames(*other), kept);
}

void TestDatabase::closingDropsAnUnfinishedTransaction()
{
    auto database = datastore::openDatabase();
    database->begin();
    // Two levels are begun and neither is ended. Closing drops the insert, and open starts with no
    // transaction.
    database->begin();
    database->insert(Cad, {{Nome, QStringLiteral("Ana")}});
    database->close();
    database->open();
    QVERIFY(!database->inTransaction());
    QCOMPARE(database->count(Cad), 0);
    // After the reopen, a begin and commit at one level work as usual.
    database->begin();
    database->insert(Cad, {{Nome, QStringLiteral("Beto")}});
    database->commit();
    QVERIFY(!database->inTransaction());
    auto other = datastore::openDatabase();
    QCOMPARE(storedNames(*other), QStringList{"Beto"});
}

void TestDatabase::olderDatabaseIsUpgradedStepByStep()
{
    // A separate alias keeps this file apart from the installation database in the same home.
    const db::Location where = testdb::locationFor(QStringLiteral("Versoes"));
    {
        auto v1 = std::make_unique<db::Database>(where, dbtest::tinySchema());
        v1->open();
        dbtest::addPeople(*v1, {QStringLiteral("Ana")});
    }
    db::SchemaDef v2 = dbtest::tinySchema();
    v2.version = 2;
    // Version 2 adds a table. The stored file has only the tables of tinySchema.
    v2.tables.append(db::TableBuilder("TbNova").autoInc("Cod").text("Texto").key({"Cod"}).index("is_Texto", {"Texto"}));
    QList<int> steps;
    {
        db::Database upgraded(where, v2);
        // The callback runs once for each version being upgraded from. With the empty filter it
        // sets Grupo 9 on every row, so Ana's single row counts 1.
        upgraded.open({}, [&steps](db::Database& d, int from) {
            steps.append(from);
            d.update(QStringLiteral("TbPessoa"), {}, {{QStringLiteral("Grupo"), 9}});
        });
        QVERIFY(!upgraded.wasCreated());
        QCOMPARE(db::RawAccess::userVersion(upgraded), 2);
        QVERIFY(upgraded.tableExists(QStringLiteral("TbNova")));
        // The stored name joins the table name and the declared index name with a double
        // underscore.
        QCOMPARE(upgraded.storedIndexes(QStringLiteral("TbNova")), QStringList{QStringLiteral("TbNova__is_Texto")});
        QCOMPARE(upgraded.count(QStringLiteral("TbPessoa"), db::Filter::eq(QStringLiteral("Grupo"), 9)), 1);
    }
    // One step, from version 1, so the file written by v1 was at version 1.
    QCOMPARE(steps, QList<int>{1});

    // Upgraded once: opening again runs no step; an older program refuses the newer file.
    db::Database again(where, v2);
    again.open({}, [&steps](db::Database&, int from) { steps.append(from); });
    // The file is already at version 2, so the callback is not called again.
    QCOMPARE(steps, QList<int>{1});
    again.close();
    db::Database older(where, dbtest::tinySchema());
    // A schema whose version is below the stored one refuses to open the file.
    QVERIFY_THROWS_EXCEPTION(db::DbError, older.open());
}

// A step that relaxes a required field keeps the rows, the indexes and the retired keys, and then takes empty values.
void TestDatabase::upgradeStopsRequiringAField()
{
    const db::Location where = testdb::locationFor(QStringLiteral("Relaxa"));
    {
        auto v1 = std::make_unique<db::Database>(where, dbtest::tinySchema());
        v1->open();
        // Reg numbers are 1 for Carla, 2 for Álvaro and 3 for Bia. Removing Bia leaves 3 unused.
        dbtest::addPeople(*v1, {QStringLiteral("Carla"), QStringLiteral("Álvaro"), QStringLiteral("Bia")});
        v1->remove(QStringLiteral("TbPessoa"), db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Bia")));
        // Nome is required in version 1, so an insert without it is refused.
        QVERIFY_THROWS_EXCEPTION(db::DbError, v1->insert(QStringLiteral("TbPessoa"), {{QStringLiteral("Grupo"), 2}}));
    }
    db::SchemaDef v2 = dbtest::tinySchema();
    v2.version = 2;
    // fields[1] is Nome, the second field in the TableBuilder chain after Reg.
    v2.tables[0].fields[1].required = false;
    db::Database upgraded(where, v2);
    upgraded.open({}, [](db::Database& d, int) {
        db::SchemaSteps::dropRequired(d, QStringLiteral("TbPessoa"), QStringLiteral("Nome"));
    });
    // Both declared indexes are still stored after the step, listed in name order.
    QCOMPARE(upgraded.storedIndexes(QStringLiteral("TbPessoa")),
             (QStringList{QStringLiteral("TbPessoa__Is_Grupo"), QStringLiteral("TbPessoa__Is_Nome")}));
    // Without the requirement, an insert with no Nome succeeds and returns the new Reg.
    const qint64 empty = upgraded.insert(QStringLiteral("TbPessoa"), {{QStringLiteral("Grupo"), 2}});
    QVERIFY(empty > 3); // Bia's 3 stays retired (the server also spends a number on the refused insert)
    db::Table t(upgraded, QStringLiteral("TbPessoa"));
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    // The missing name reads as an empty string and sorts before every letter.
    QCOMPARE(dbtest::column(t, QStringLiteral("Nome")), (QStringList{QString(), "Álvaro", "Carla"}));
    // The Reg column shows the numbers kept: the new row's number, then 2 for Álvaro and 1 for
    // Carla.
    QCOMPARE(dbtest::column(t, QStringLiteral("Reg")), (QStringList{QString::number(empty), "2", "1"}));
}

// Files made before the folded copies ordered their names through a collation only this program registers: the
// sqlite3 shell could not even check them. The upgrade gives every indexed name its copy and plain indexes.
void TestDatabase::namesOfAnOlderFileGetTheirSortKeys()
{
    if (testdb::onServer())
        QSKIP("files made before the folded copies");
    // The location is built by hand as a plain file in the data folder, named after the alias.
    db::Location where;
    where.alias = QStringLiteral("Antigo");
    where.path = QDir(os::Paths::dataDir()).filePath(QStringLiteral("Antigo.sqlite"));
    {
        db::Database v1(where, dbtest::tinySchema());
        v1.open();
        dbtest::addPeople(v1, {QStringLiteral("Amanda"), QStringLiteral("Álvaro"), QStringLiteral("alice")});
        // The folded copy goes: both indexes are dropped before the column, because a column
        // cannot be dropped while an index refers to it. The name index is then made again on the
        // program's collation.
        for (const char* sql : {"DROP INDEX \"TbPessoa__Is_Nome\"", "DROP INDEX \"TbPessoa__Is_Grupo\"",
                                "ALTER TABLE \"TbPessoa\" DROP COLUMN \"Nome_Ordem\"",
                                "CREATE INDEX \"TbPessoa__Is_Nome\" ON \"TbPessoa\" (\"Nome\" COLLATE PTBR)"})
            db::RawAccess::execute(v1, QString::fromLatin1(sql));
    }
    QProcess shell;
    // The sqlite3 shell must be on the PATH. It does not know the PTBR collation, so its integrity
    // check reports that on standard error.
    shell.start(QStringLiteral("sqlite3"), {where.path, QStringLiteral("PRAGMA integrity_check")});
    QVERIFY(shell.waitForFinished());
    QVERIFY(shell.readAllStandardError().contains("no such collation sequence"));

    db::SchemaDef v2 = dbtest::tinySchema();
    v2.version = 2;
    {
        // No step is passed: opening at version 2 is enough for the layer to add the copies and
        // plain indexes.
        db::Database upgraded(where, v2);
        upgraded.open();
        db::Table t(upgraded, QStringLiteral("TbPessoa"));
        t.setIndexName(QStringLiteral("Is_Nome"));
        t.open();
        // The folded forms are alice, alvaro and amanda, which gives this order.
        QCOMPARE(dbtest::column(t, QStringLiteral("Nome")), (QStringList{"alice", "Álvaro", "Amanda"}));
        QCOMPARE(upgraded.count(QStringLiteral("TbPessoa"),
                                db::Filter::eq(QStringLiteral("Nome"), "ALVARO", db::Compare::Portuguese)),
                 1);
        t.append();
        t.setValue(QStringLiteral("Nome"), QStringLiteral("Alberto"));
        // A row posted after the upgrade gets its copy too, so Alberto sorts first.
        QVERIFY(t.post());
        QCOMPARE(dbtest::column(t, QStringLiteral("Nome")), (QStringList{"Alberto", "alice", "Álvaro", "Amanda"}));
    }
    shell.start(QStringLiteral("sqlite3"),
                {where.path, QStringLiteral("PRAGMA integrity_check; SELECT \"Nome\" FROM \"TbPessoa\" "
                                            "WHERE \"Nome_Ordem\" = 'alvaro';")});
    QVERIFY(shell.waitForFinished());
    // The shell now reports nothing on standard error. Its output is the integrity result followed
    // by the one name whose copy is "alvaro".
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("ok\nÁlvaro\n"));
}

void TestDatabase::transactionGuardRollsBackOnError()
{
    auto database = datastore::openDatabase();
    Table t(*database, Cad);
    t.open();
    try {
        // The guard is left by the exception before commit is reached. The checks after the catch
        // show that the posted row was undone with it.
        db::Transaction tx(*database);
        t.append();
        t.setValue(Nome, QStringLiteral("Ana"));
        QVERIFY(t.post());
        // "Nomee" is not a field of the table. init turned off the assertion on unknown names, so
        // the layer reports it as an error.
        database->insert(Cad, {{QStringLiteral("Nomee"), QStringLiteral("Beto")}}); // throws
        tx.commit();
        QFAIL("the insert went through");
    } catch (const db::DbError&) {
    }
    QVERIFY(!database->inTransaction());
    QCOMPARE(database->count(Cad), 0);
    // The table must be refreshed to see that Ana's posted row is gone.
    t.refresh();
    QVERIFY(t.isEmpty());
    {
        // A guard that is committed before it leaves scope keeps its row.
        db::Transaction tx(*database);
        database->insert(Cad, {{Nome, QStringLiteral("Caio")}});
        tx.commit();
    }
    QCOMPARE(storedNames(*database), QStringList{"Caio"});
}

// Read statements are kept for the next read of the same text: one still being walked must not be run again under
// it, and a kept one must answer its new values.
void TestDatabase::readsOfOneTextKeepTheirOwnRows()
{
    auto database = datastore::openDatabase();
    QList<qint64> ids;
    for (const char* name : {"Ana", "Beto", "Caio"})
        ids.append(database->insert(Cad, {{Nome, QString::fromLatin1(name)}}));
    // The key is the first field of the table definition.
    const db::TableDef& def = database->table(Cad);
    const QString key = def.fields.first().name;
    // Every call builds the same text, keys at or above a bind ordered by key. Only the bind
    // differs, so the reads can reuse a kept statement.
    const auto from = [&](qint64 id) {
        return database->dialect().selectKeys(def, Filter::ge(key, id), {db::OrderItem{key}});
    };
    const auto walk = [](db::Rows& rows) {
        QList<qint64> out;
        while (rows.next())
            out.append(rows.value(0).toLongLong());
        return out;
    };
    // Called at once to get the three keys in order for the comparisons below.
    const QList<qint64> all = [&] {
        db::Rows rows = db::RawAccess::run(*database, from(ids[0]));
        return walk(rows);
    }();
    QCOMPARE(all.size(), 3);
    for (int round = 0; round < 2; ++round) { // the second round runs on the kept statements
        // The outer read is left after its first row, while it is still being walked.
        db::Rows outer = db::RawAccess::run(*database, from(ids[0]));
        QVERIFY(outer.next());
        QCOMPARE(outer.value(0).toLongLong(), all[0]);
        // The server's driver streams one read at a time per connection, so only the file can walk two at once.
        if (!testdb::onServer()) {
            // The same text is run while outer is unfinished. It must get its own statement: it
            // walks only the third key, and outer then goes on from the second.
            db::Rows inner = db::RawAccess::run(*database, from(ids[2]));
            QCOMPARE(walk(inner), all.mid(2));
            QCOMPARE(walk(outer), all.mid(1));
        }
        // Running the text again with a new bind must return rows from the second key, not old
        // values.
        db::Rows again = db::RawAccess::run(*database, from(ids[1]));
        QCOMPARE(walk(again), all.mid(1));
        db::Rows last = db::RawAccess::run(*database, from(ids[2]));
        QCOMPARE(walk(last), all.mid(2));
    }
}

// A statement refused inside a transaction whose caller goes on: the file undoes that statement alone, the server
// abandons the whole transaction, and its commit must then say so rather than roll back quietly.
void TestDatabase::failedStatementIsNeverCommittedSilently()
{
    auto database = datastore::openDatabase();
    database->begin();
    const qint64 ana = database->insert(Cad, {{Nome, QStringLiteral("Ana")}});
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             database->insert(Cad, {{QStringLiteral("Registro"), ana}, {Nome, QStringLiteral("Dup")}}));
    if (database->location().isServer()) {
        // On the server the commit reports the abandoned transaction and leaves it open. The
        // rollback that follows drops Ana too.
        QVERIFY_THROWS_EXCEPTION(db::DbError, database->commit());
        QVERIFY(database->inTransaction());
        database->rollback();
        QCOMPARE(database->count(Cad), 0);
    } else {
        // The file undid only the refused statement, so committing keeps Ana.
        database->commit();
        QCOMPARE(storedNames(*database), QStringList{"Ana"});
    }
    {
        db::Transaction tx(*database); // a failure undone at its own level does not spoil the rest
        database->insert(Cad, {{Nome, QStringLiteral("Beto")}});
        try {
            db::Transaction inner(*database);
            // The inner guard is never committed: the insert with the misspelt field throws, and
            // only this level is undone.
            database->insert(Cad, {{QStringLiteral("Nomee"), QStringLiteral("x")}});
        } catch (const db::DbError&) {
        }
        try {
            db::Transaction inner(*database);
            // Beto's own key is reused, so this insert is refused and inner.commit is not reached.
            database->insert(Cad, {{QStringLiteral("Registro"),
                                    database->lookup(Cad, Nome, QStringLiteral("Beto"), QStringLiteral("Registro"))},
                                   {Nome, QStringLiteral("Dup")}});
            inner.commit();
        } catch (const db::DbError&) {
        }
        // The outer level commits, and Beto is kept on either engine.
        tx.commit();
    }
    QVERIFY(storedNames(*database).contains(QStringLiteral("Beto")));
}

void TestDatabase::indexesAreMaintained()
{
    auto database = datastore::openDatabase();
    const db::TableDef& cad = database->table(Cad);
    // The static form builds the stored name from the table and index names, the same name
    // storedIndexName gives for the declared index.
    const QString byName = db::TableDef::storedIndexName(Cad, QStringLiteral("Is_Nome"));
    QStringList declared;
    for (const db::IndexDef& i : cad.indexes)
        declared.append(cad.storedIndexName(i));
    declared.sort();
    // declared is sorted before the comparison, so storedIndexes must return its names in that
    // order.
    QCOMPARE(database->storedIndexes(Cad), declared);

    for (const char* n : {"Caio", "álvaro", "Bia"})
        database->insert(Cad, {{Nome, QString::fromUtf8(n)}});
    database->dropIndex(cad, QStringLiteral("Is_Nome"));
    QVERIFY(!database->storedIndexes(Cad).contains(byName));
    QCOMPARE(database->storedIndexes(Cad).size(), declared.size() - 1);
    database->dropIndex(cad, QStringLiteral("Is_Nome")); // already gone: no error
    // The index is made again from its declared definition.
    database->createIndex(cad, *cad.index(QStringLiteral("Is_Nome")));
    QCOMPARE(database->storedIndexes(Cad), declared);

    database->dropIndexes(cad);
    QVERIFY(database->storedIndexes(Cad).isEmpty());
    QCOMPARE(storedNames(*database), (QStringList{"álvaro", "Bia", "Caio"})); // order does not need them
    // The primary index is rebuilt after every other index has been dropped, and the declared ones
    // are then made again.
    database->rebuildPrimaryIndex(cad);
    for (const db::IndexDef& i : cad.indexes)
        database->createIndex(cad, i);
    QCOMPARE(database->storedIndexes(Cad), declared);
    QCOMPARE(storedNames(*database), (QStringList{"álvaro", "Bia", "Caio"}));

    // The table is dropped with raw SQL, behind the layer. The layer still returns its definition,
    // but rebuilding its primary index throws.
    db::RawAccess::execute(*database, QStringLiteral("DROP TABLE \"TbAniv\""));
    QVERIFY(!database->tableExists(QStringLiteral("TbAniv")));
    QVERIFY_THROWS_EXCEPTION(db::DbError, database->rebuildPrimaryIndex(database->table(QStringLiteral("TbAniv"))));
}

void TestDatabase::orderedReadsUseTheIndexes_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<Filter>("filter");
    QTest::newRow("members by name") << "Is_Nome" << Filter();
    // The congregation row adds a filter on CodIgr to the ordered read.
    QTest::newRow("members of a congregation by name") << "Is_CodIgr" << Filter::eq(QStringLiteral("CodIgr"), 3);
    QTest::newRow("members by address") << "Is_Endereco" << Filter();
}

void TestDatabase::orderedReadsUseTheIndexes()
{
    QFETCH(QString, index);
    QFETCH(Filter, filter);
    auto database = datastore::openDatabase();
    const db::TableDef& cad = database->table(Cad);
    QVector<db::OrderItem> order;
    // The order takes every field of the index, so that index can deliver the rows in order
    // without a sort.
    for (const QString& f : cad.index(index)->fields)
        order.append({f});
    // The plan is for the same key select that the table reads use.
    const QString plan = planOf(*database, database->dialect().selectKeys(cad, filter, order));
    // The plan must name the stored index. On failure, the whole plan is printed.
    QVERIFY2(plan.contains(cad.storedIndexName(*cad.index(index))), qPrintable(plan));
    QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")) && !plan.contains(QLatin1String("Sort")),
             qPrintable(plan)); // no sort of the whole register
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
