/*
 * Gives each test a database on the engine the run selects. With the embedded engine it is an
 * SQLite file in the home's data folder. With the server engine it is a database on the test
 * PostgreSQL cluster, named from the process id, the lower-case alias and a counter. Server
 * databases are made and dropped through one named maintenance connection to the cluster's
 * postgres database. A process-wide registry keeps each alias's latest database and every database
 * made. It drops an alias's previous database when a new one is made, and the rest when the
 * application ends or statics are destroyed. A cluster that cannot be reached or changed stops the
 * executable.
 */
#include "TestDatabase.h"

#include "platform/os/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <utility>

namespace testdb {
namespace {

// Every name that goes into statement text is made here and passes this check first.
QString checkedName(const QString& name)
{
    // Allows lower-case letters, digits and underscore, from 1 to 63 characters. 63 is
    // PostgreSQL's identifier length, so a longer name is stopped here instead of being cut short
    // by the server.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]{1,63}$"));
    if (!plain.match(name).hasMatch())
        qFatal("testdb: \"%s\" is not a database name of at most 63 of [a-z0-9_]", qPrintable(name));
    return name;
}

QString checkedAlias(const QString& alias)
{
    // An alias may contain upper case, as Kel280 does, so only its lower-case form is checked. The
    // alias itself comes back unchanged.
    checkedName(alias.toLower());
    return alias;
}

QString serverSetting(const char* variable)
{
    // An empty variable is treated the same as an unset one.
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty())
        qFatal("testdb: %s is not set; a PostgreSQL run needs the test cluster (ctest starts it)", variable);
    return value;
}

db::Location serverLocation(const QString& alias, const QString& database)
{
    db::Location where;
    where.alias = alias;
    where.driver = QStringLiteral("postgresql");
    where.host = serverSetting("SACRIUM_TEST_PGHOST");
    bool ok = false;
    where.port = serverSetting("SACRIUM_TEST_PGPORT").toInt(&ok);
    if (!ok)
        qFatal("testdb: SACRIUM_TEST_PGPORT is not a port number");
    where.user = serverSetting("SACRIUM_TEST_PGUSER");
    where.database = database;
    return where;
}

// The connection to the server's own database, through which databases are made and dropped.
bool openMaintenance(QSqlDatabase* connection, QString* error)
{
    // One named connection serves every call. The false argument fetches it without opening it,
    // and the isOpen check below decides whether to set it up.
    const QString name = QStringLiteral("testdb_maintenance");
    *connection = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                               : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (connection->isOpen())
        return true;
    const db::Location where = serverLocation(QString(), QStringLiteral("postgres"));
    connection->setHostName(where.host);
    connection->setPort(where.port);
    connection->setUserName(where.user);
    connection->setDatabaseName(where.database);
    if (!connection->open()) {
        *error = connection->lastError().text();
        return false;
    }
    // Without the notices of "IF EXISTS" in every test's output.
    QSqlQuery(QStringLiteral("SET client_min_messages = warning"), *connection);
    return true;
}

bool run(QSqlDatabase& connection, const QString& statement, QString* error)
{
    QSqlQuery query(connection);
    if (query.exec(statement))
        return true;
    *error = query.lastError().text();
    return false;
}

// For steps a test cannot go on without. Any failure ends the process and prints the statement and
// the server's error.
void runOrStop(const QString& statement)
{
    QSqlDatabase connection;
    QString error;
    if (!openMaintenance(&connection, &error))
        qFatal("testdb: the test cluster cannot be reached at %s: %s",
               qPrintable(qEnvironmentVariable("SACRIUM_TEST_PGHOST")), qPrintable(error));
    if (!run(connection, statement, &error))
        qFatal("testdb: %s failed: %s", qPrintable(statement), qPrintable(error));
}

// Open connections (a test that failed half-way) do not keep a database.
QString dropStatement(const QString& name)
{
    // Every name given here comes from checkedName, directly or through the registry, so the text
    // can safely go into the statement.
    return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name);
}

// What this process made on the server: the latest database of each alias, and all of them to drop at the end.
class MadeDatabases {
public:
    // qAddPostRoutine runs while the application object is being destroyed, while Qt's SQL layer
    // still exists. Without an application object, only the destructor drops.
    MadeDatabases()
    {
        // The application's end is the safe moment; the static destruction covers a process without one.
        if (QCoreApplication::instance())
            qAddPostRoutine(dropAllNow);
    }
    ~MadeDatabases() { dropAll(); }
    MadeDatabases(const MadeDatabases&) = delete;
    MadeDatabases& operator=(const MadeDatabases&) = delete;

    QString latest(const QString& alias) const { return m_latest.value(alias); }
    // m_latest is keyed by the lower-case alias and holds only the newest name. m_all keeps every
    // name made until it is dropped or forgotten.
    void add(const QString& alias, const QString& name)
    {
        m_latest.insert(alias, name);
        m_all.append(name);
    }
    // Used for a database already dropped elsewhere, so that dropAll does not drop it a second
    // time.
    void forget(const QString& name) { m_all.removeAll(name); }

    void dropAll()
    {
        // Takes the list and empties it first, so the post routine and the destructor never both
        // drop; the second caller returns at the empty check.
        const QStringList names = std::exchange(m_all, {});
        m_latest.clear();
        if (names.isEmpty())
            return;
        QSqlDatabase connection;
        QString error;
        // At exit a cluster that cannot be reached only warns, and the names that stay behind are
        // printed.
        if (!openMaintenance(&connection, &error)) {
            qWarning("testdb: could not drop %s: %s", qPrintable(names.join(u' ')), qPrintable(error));
            return;
        }
        for (const QString& name : names)
            if (!run(connection, dropStatement(name), &error))
                qWarning("testdb: could not drop %s: %s", qPrintable(name), qPrintable(error));
    }

private:
    static void dropAllNow();

    QHash<QString, QString> m_latest;
    QStringList m_all;
};

// First used only once the maintenance connection is open: statics are destroyed in reverse order, so the drops at
// exit still find Qt's connections and driver in place.
MadeDatabases& madeDatabases()
{
    static MadeDatabases instance;
    return instance;
}

void MadeDatabases::dropAllNow()
{
    madeDatabases().dropAll();
}

db::Location serverDatabase(const QString& alias, const QString& templateName)
{
    // The counter makes names unique within the process, and the process id keeps executables
    // running at once apart. For example, pid 4242 asking a third time for alias Kel280 gets
    // t_4242_kel280_3.
    static int counter = 0;
    const QString key = checkedAlias(alias).toLower();
    const QString name =
        checkedName(QStringLiteral("t_%1_%2_%3").arg(QCoreApplication::applicationPid()).arg(key).arg(++counter));
    // Also drops what a killed process with the same id left under this name.
    runOrStop(dropStatement(name));
    const QString previous = madeDatabases().latest(key);
    // The previous database is kept when it is the template being copied, so copying an alias's
    // current database under the same alias still has its source.
    if (!previous.isEmpty() && previous != templateName) {
        runOrStop(dropStatement(previous));
        madeDatabases().forget(previous);
    }
    // An empty template name makes an empty database. A template name is checked like any other
    // name before it enters the statement.
    if (templateName.isEmpty())
        runOrStop(QStringLiteral("CREATE DATABASE %1").arg(name));
    else
        runOrStop(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, checkedName(templateName)));
    // Recorded only after CREATE succeeds, because runOrStop ends the process otherwise.
    madeDatabases().add(key, name);
    return serverLocation(alias, name);
}

db::Location embeddedLocation(const QString& alias)
{
    db::Location where;
    where.alias = checkedAlias(alias);
    where.path = QDir(os::Paths::ensureDir(os::Paths::dataDir())).filePath(alias + QStringLiteral(".sqlite"));
    // A log left beside the file would be read into the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        // The suffixes stand for the file itself and SQLite's write-ahead log, shared-memory file
        // and rollback journal.
        const QString file = where.path + QLatin1String(suffix);
        if (QFileInfo::exists(file) && !QFile::remove(file))
            qFatal("testdb: cannot remove %s", qPrintable(file));
    }
    return where;
}

} // namespace

bool onServer()
{
    // Any other value, or none, means the embedded engine.
    return qEnvironmentVariable("SACRIUM_TEST_ENGINE") == QLatin1String("postgresql");
}

db::Location freshLocation(const QString& alias)
{
    return onServer() ? serverDatabase(alias, QString()) : embeddedLocation(alias);
}

db::Location copyOf(const db::Location& templateLocation, const QString& alias)
{
    // A template on the other engine stops at once, for example a file template on a postgresql
    // run.
    if (templateLocation.isServer() != onServer())
        qFatal("testdb: the template %s is not on this run's engine", qPrintable(templateLocation.describe()));
    if (onServer())
        return serverDatabase(alias, templateLocation.database);
    const QString source = QFileInfo(templateLocation.path).absoluteFilePath();
    // The two paths are compared as files, so the same file spelled another way is caught too.
    // Without this check, embeddedLocation would delete the source before the copy.
    if (QFileInfo(source) == QFileInfo(os::Paths::dataDir(), alias + QStringLiteral(".sqlite")))
        qFatal("testdb: %s cannot be copied onto itself", qPrintable(source));
    const db::Location copy = embeddedLocation(alias);
    if (!QFile::copy(source, copy.path))
        qFatal("testdb: cannot copy %s to %s", qPrintable(source), qPrintable(copy.path));
    return copy;
}

db::Location locationFor(const QString& alias)
{
    // On the embedded engine, resolve alone decides. On the server, a home whose alias already
    // names a server database keeps it. Otherwise a fresh database is made, written into the alias
    // file and read back through resolve, so the caller gets what later connections will get.
    const db::Location found = db::Location::resolve(alias);
    if (!onServer() || found.isServer())
        return found;
    pointAlias(freshLocation(alias));
    return db::Location::resolve(alias);
}

void pointAlias(const db::Location& where)
{
    if (!where.isServer())
        return;
    // Writes into the group named by the alias. sync() flushes it, so a connection opened right
    // after reads the new entry.
    QSettings ini(db::Location::aliasFile(), QSettings::IniFormat);
    ini.beginGroup(where.alias);
    ini.setValue(QStringLiteral("Driver"), where.driver);
    ini.setValue(QStringLiteral("Host"), where.host);
    ini.setValue(QStringLiteral("Port"), where.port);
    ini.setValue(QStringLiteral("Database"), where.database);
    ini.setValue(QStringLiteral("User"), where.user);
    ini.endGroup();
    ini.sync();
}

} // namespace testdb
