#include "FileTesting.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// A connection of its own, with Qt's driver for the location's engine (db::Database is not what is tested here).
class Connection {
public:
    explicit Connection(const db::Location& where) : m_name(QStringLiteral("tst_testdatabase_%1").arg(++s_count))
    {
        QSqlDatabase c =
            QSqlDatabase::addDatabase(where.isServer() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_name);
        if (where.isServer()) {
            c.setHostName(where.host);
            c.setPort(where.port);
            c.setUserName(where.user);
            c.setDatabaseName(where.database);
        } else {
            c.setDatabaseName(where.path);
        }
        if (!c.open())
            m_error = c.lastError().text();
    }
    ~Connection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QStringList tables() const { return QSqlDatabase::database(m_name, false).tables(); }

    // The server prepares only reads and row writes, so other statements run as they stand.
    bool exec(const QString& statement, const QVariantList& binds = {})
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        bool done = binds.isEmpty() && query.exec(statement);
        if (!binds.isEmpty()) {
            query.prepare(statement);
            for (const QVariant& value : binds)
                query.addBindValue(value);
            done = query.exec();
        }
        if (done)
            return true;
        m_error = query.lastError().text();
        return false;
    }

    QStringList column(const QString& statement, const QVariantList& binds = {})
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(statement);
        for (const QVariant& value : binds)
            query.addBindValue(value);
        QStringList out;
        if (!query.exec())
            out.append(QStringLiteral("error: ") + query.lastError().text());
        while (query.next())
            out.append(query.value(0).toString());
        return out;
    }

private:
    static inline int s_count = 0;
    QString m_name;
    QString m_error;
};

bool makePeople(Connection& c, const QStringList& names)
{
    if (!c.exec(QStringLiteral("CREATE TABLE pessoa (reg INTEGER PRIMARY KEY, nome VARCHAR(30))")))
        return false;
    for (int i = 0; i < names.size(); ++i)
        if (!c.exec(QStringLiteral("INSERT INTO pessoa (reg, nome) VALUES (?, ?)"), {i + 1, names[i]}))
            return false;
    return true;
}

QStringList people(Connection& c)
{
    return c.column(QStringLiteral("SELECT nome FROM pessoa ORDER BY reg"));
}

// The test cluster's own database, to see which databases exist.
db::Location serverCatalog()
{
    db::Location where;
    where.driver = QStringLiteral("postgresql");
    where.host = qEnvironmentVariable("SACRIUM_TEST_PGHOST");
    where.port = qEnvironmentVariableIntValue("SACRIUM_TEST_PGPORT");
    where.user = qEnvironmentVariable("SACRIUM_TEST_PGUSER");
    where.database = QStringLiteral("postgres");
    return where;
}

QStringList serverDatabases(const QStringList& names)
{
    Connection catalog(serverCatalog());
    QStringList found;
    for (const QString& name : names)
        found += catalog.column(QStringLiteral("SELECT datname FROM pg_database WHERE datname = ?"), {name});
    return found;
}

// The helper process: makes two databases, leaves a connection open on one, lists them and ends.
int leaveDatabases(const QString& listFile)
{
    const db::Location one = testdb::freshLocation(QStringLiteral("Sai"));
    const db::Location other = testdb::freshLocation(QStringLiteral("Fica"));
    QSqlDatabase open = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("left_open"));
    open.setHostName(one.host);
    open.setPort(one.port);
    open.setUserName(one.user);
    open.setDatabaseName(one.database);
    QFile list(listFile);
    if (!open.open() || !list.open(QIODevice::WriteOnly))
        return 1;
    list.write((one.database + u'\n' + other.database + u'\n').toUtf8());
    return 0;
}

} // namespace

// Where a test's database lives, on either engine of a run.
class TestTestDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshDatabasesAreEmptyAndWritable();
    void twoAliasesAreTwoDatabases();
    void copiesHoldTheTemplatesRows();
    void theDatabasesOfAProcessEndWithIt_data();
    void theDatabasesOfAProcessEndWithIt();
};

void TestTestDatabase::freshDatabasesAreEmptyAndWritable()
{
    const TempHome home;
    QStringList made;
    for (int round = 0; round < 2; ++round) {
        const db::Location where = testdb::freshLocation(QStringLiteral("Mini"));
        QCOMPARE(where.alias, QStringLiteral("Mini"));
        QCOMPARE(where.isServer(), testdb::onServer());
        Connection c(where);
        QVERIFY2(c.isOpen(), qPrintable(c.error()));
        QCOMPARE(c.tables(), QStringList());
        QVERIFY2(makePeople(c, {QStringLiteral("Ana"), QStringLiteral("Bia")}), qPrintable(c.error()));
        QCOMPARE(people(c), (QStringList{"Ana", "Bia"}));
        made.append(where.isServer() ? where.database : where.path);
    }
    if (!testdb::onServer()) {
        QCOMPARE(made, QStringList(2, home.file(QStringLiteral("Dados/Mini.sqlite"))));
        QCOMPARE(fileMode(home.file(QStringLiteral("Dados"))), 0700);
        return;
    }
    const QRegularExpression ownName(QStringLiteral("^t_%1_mini_\\d+$").arg(QCoreApplication::applicationPid()));
    for (const QString& name : made)
        QVERIFY2(ownName.match(name).hasMatch(), qPrintable(name));
    // The second one replaced the first.
    QCOMPARE(serverDatabases(made), QStringList{made[1]});
    const db::Location where = testdb::freshLocation(QStringLiteral("Mini"));
    QCOMPARE(where.host, qEnvironmentVariable("SACRIUM_TEST_PGHOST"));
    QCOMPARE(where.port, qEnvironmentVariableIntValue("SACRIUM_TEST_PGPORT"));
    QCOMPARE(where.user, qEnvironmentVariable("SACRIUM_TEST_PGUSER"));
}

void TestTestDatabase::twoAliasesAreTwoDatabases()
{
    const TempHome home;
    const db::Location one = testdb::freshLocation(QStringLiteral("Um"));
    Connection a(one);
    QVERIFY2(makePeople(a, {QStringLiteral("Ana")}), qPrintable(a.error()));
    const db::Location other = testdb::freshLocation(QStringLiteral("Dois"));
    Connection b(other);
    QVERIFY2(b.isOpen(), qPrintable(b.error()));
    QCOMPARE(b.tables(), QStringList());
    QVERIFY2(makePeople(b, {QStringLiteral("Bia")}), qPrintable(b.error()));
    QCOMPARE(people(a), QStringList{"Ana"});
    QCOMPARE(people(b), QStringList{"Bia"});
}

void TestTestDatabase::copiesHoldTheTemplatesRows()
{
    const TempHome home;
    const QStringList rows{"Ana", "Bia", "Caio"};
    const db::Location model = testdb::freshLocation(QStringLiteral("Modelo"));
    {
        Connection m(model);
        // An embedded template kept in WAL mode makes its copies WAL files: a log left beside a copy would count.
        if (!testdb::onServer())
            QVERIFY(m.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY2(makePeople(m, rows), qPrintable(m.error()));
    }
    const db::Location first = testdb::copyOf(model, QStringLiteral("Copia"));
    QCOMPARE(first.alias, QStringLiteral("Copia"));
    std::optional<Connection> onFirst(std::in_place, first);
    QCOMPARE(people(*onFirst), rows);
    QVERIFY(onFirst->exec(QStringLiteral("DELETE FROM pessoa WHERE nome = 'Ana'")));
    QVERIFY(onFirst->exec(QStringLiteral("INSERT INTO pessoa (reg, nome) VALUES (9, 'Davi')")));

    // Copying again for the same alias replaces the first copy, still open and changed, with the template's rows.
    const db::Location second = testdb::copyOf(model, QStringLiteral("Copia"));
    {
        Connection c(second);
        QCOMPARE(people(c), rows);
        QVERIFY(c.exec(QStringLiteral("INSERT INTO pessoa (reg, nome) VALUES (10, 'Eva')")));
    }
    onFirst.reset();
    Connection m(model);
    QCOMPARE(people(m), rows);
    if (testdb::onServer()) {
        QVERIFY(second.database != first.database);
        QCOMPARE(serverDatabases({model.database, first.database, second.database}),
                 (QStringList{model.database, second.database}));
    } else {
        QCOMPARE(second.path, home.file(QStringLiteral("Dados/Copia.sqlite")));
    }
}

void TestTestDatabase::theDatabasesOfAProcessEndWithIt_data()
{
    QTest::addColumn<bool>("withApplication");
    QTest::newRow("an application") << true;
    QTest::newRow("no application") << false;
}

void TestTestDatabase::theDatabasesOfAProcessEndWithIt()
{
    if (!testdb::onServer())
        QSKIP("an embedded database is a file of the test's home, which goes with it");
    QFETCH(bool, withApplication);
    const QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("bancos.txt"));
    QProcess helper;
    helper.start(
        QCoreApplication::applicationFilePath(),
        {withApplication ? QStringLiteral("--leave-databases") : QStringLiteral("--leave-databases-bare"), list});
    QVERIFY(helper.waitForStarted());
    const qint64 pid = helper.processId();
    QVERIFY(helper.waitForFinished(60000));
    const QByteArray errors = helper.readAllStandardError();
    QVERIFY2(helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0, errors.constData());
    QVERIFY2(!errors.contains("testdb"), errors.constData());

    QFile made(list);
    QVERIFY(made.open(QIODevice::ReadOnly));
    const QStringList names = QString::fromUtf8(made.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(names.size(), 2);
    for (const QString& name : names)
        QVERIFY2(name.startsWith(QStringLiteral("t_%1_").arg(pid)), qPrintable(name));
    QCOMPARE(serverDatabases(names), QStringList());
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--leave-databases-bare") == 0)
        return leaveDatabases(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--leave-databases") == 0)
        return leaveDatabases(QString::fromLocal8Bit(argv[2]));
    TestTestDatabase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_testdatabase.moc"
