/*
 * Resolves an alias to a database location and manages one named Qt SQL connection. The
 * constructor picks the dialect. open connects to a file or server, then creates or upgrades the
 * schema by comparing the stored version with the schema's. close drops kept statements and the
 * connection. Schema creation and upgrade each run in one Transaction behind the dialect's lock,
 * and each rechecks the version once the lock is held.
 */
#include "Database.h"

#include "Collation.h"
#include "DataSet.h"
#include "DbError.h"
#include "PostgresDialect.h"
#include "SqlError.h"
#include "SqliteDialect.h"
#include "platform/os/Paths.h"
#include "platform/os/SafeFiles.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>

namespace db {

QString Location::aliasFile()
{
    return os::Paths::configFile(QStringLiteral("Aliases.ini"));
}

Location Location::resolve(const QString& alias)
{
    Location loc;
    loc.alias = alias;
    // Default used when the alias file is missing or gives no Path.
    loc.path = QDir(os::Paths::dataDir()).filePath(alias + QStringLiteral(".sqlite"));
    const QString file = aliasFile();
    if (QFileInfo::exists(file)) {
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(alias);
        // Lowercased so "PostgreSQL" still matches isServer; without the key it stays "sqlite".
        loc.driver = ini.value(QStringLiteral("Driver"), loc.driver).toString().toLower();
        loc.host = ini.value(QStringLiteral("Host")).toString();
        loc.port = ini.value(QStringLiteral("Port"), 0).toInt();
        loc.database = ini.value(QStringLiteral("Database")).toString();
        loc.user = ini.value(QStringLiteral("User")).toString();
        loc.service = ini.value(QStringLiteral("Service")).toString();
        const QString path = ini.value(QStringLiteral("Path")).toString();
        if (!path.isEmpty())
            loc.path = QDir::isAbsolutePath(path) ? path : QDir(os::Paths::installDir()).filePath(path);
    }
    return loc;
}

QString Location::describe() const
{
    if (!isServer())
        return path;
    const QString name = database.isEmpty() ? service : database;
    const QString server = host.isEmpty() ? QStringLiteral("local") : host;
    // Example: database "loja", no host, port 5433 gives "banco loja no servidor local:5433". The
    // service name stands in when no database is named, and port 0 is left out.
    return QStringLiteral("banco %1 no servidor %2").arg(name, port ? server + u':' + QString::number(port) : server);
}

Database::Database(const Location& location, const SchemaDef& schema) : m_location(location), m_schema(schema)
{
    static QAtomicInt counter;
    // fetchAndAddRelaxed returns the previous count, so alias "x" gives "sacrium-x-0", then
    // "sacrium-x-1", letting several connections coexist.
    m_connectionName = QStringLiteral("sacrium-%1-%2").arg(location.alias).arg(counter.fetchAndAddRelaxed(1));
    if (location.isServer())
        m_dialect = std::make_unique<PostgresDialect>();
    else if (location.driver == QLatin1String("sqlite"))
        m_dialect = std::make_unique<SqliteDialect>();
    else
        throw DbError(QStringLiteral("Driver de banco de dados não suportado: %1").arg(location.driver));
}

Database::~Database()
{
    close();
}

void Database::open(const CreateHook& onCreate, const UpgradeHook& onUpgrade, OpenMode mode)
{
    if (isOpen())
        return;
    const bool isNew = m_location.isServer() ? openServer(mode) : openFile(mode);
    // A new file skips the version query. Version 0 means create, lower means upgrade, higher
    // throws, and equal needs nothing.
    const int version = isNew ? 0 : userVersion();
    if (version == 0)
        createSchema(onCreate);
    else if (version < m_schema.version)
        upgradeSchema(onUpgrade);
    else if (version > m_schema.version)
        throw DbError(QStringLiteral("O banco de dados %1 foi criado por uma versão mais nova do programa.")
                          .arg(m_location.describe()));
}

bool Database::openFile(OpenMode mode)
{
    // Checked before opening, since opening can create the file.
    const bool isNew = !QFileInfo::exists(m_location.path);
    const bool mustExist = mode == OpenMode::MustExist;
    // The folder is made only when the file may be created.
    if (!mustExist)
        os::SafeFiles::makePrivateDir(QFileInfo(m_location.path).absolutePath());
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    c.setDatabaseName(m_location.path);
    c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (mustExist) { // mode=rw: the engine refuses a missing file instead of creating it
        c.setDatabaseName(QUrl::fromLocalFile(m_location.path).toString(QUrl::FullyEncoded) +
                          QStringLiteral("?mode=rw"));
        c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_URI"));
    }
    if (!c.open()) {
        QString msg = c.lastError().text();
        if (mustExist && !QFileInfo::exists(m_location.path))
            msg = QStringLiteral("arquivo não encontrado.");
        // The handle is released before removeDatabase, which expects no copy of the connection to
        // remain.
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(m_location.path, msg));
    }
    if (isNew)
        os::SafeFiles::makePrivateFile(m_location.path); // before its log files, which take its mode
    // The collation is registered on the raw SQLite handle; if that fails, opening fails.
    if (!Collation::registerOn(static_cast<sqlite3*>(nativeHandle())))
        throw DbError(QStringLiteral("Não foi possível registrar a ordenação do banco de dados."));
    for (const QString& p : m_dialect->openPragmas())
        execute(p);
    // WAL needs shared memory that network file systems do not give; the rollback journal is slower but safe there.
    QString journalMode;
    {
        // Reads back the journal mode the engine actually took, compared below without regard to
        // case.
        Rows journal = run({m_dialect->journalModeQuery(), {}});
        if (journal.next())
            journalMode = journal.value(0).toString();
    }
    if (journalMode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        qWarning("Sacrium: o modo WAL não pôde ser ativado em %s; usando o diário de reversão.",
                 qPrintable(m_location.path));
        execute(m_dialect->fallbackJournalMode());
    }
    return isNew;
}

void Database::setBusyTimeout(int milliseconds)
{
    execute(m_dialect->busyTimeout(milliseconds));
}

void Database::close()
{
    // The state is reset before the connection check, so closing also works on a Database that
    // never opened.
    m_writeStatements.clear();
    m_readStatements.clear();
    // A new generation keeps statements prepared on this connection from being kept later.
    ++m_connectionGeneration;
    m_depth = 0; // closing the connection drops whatever transaction was still open
    m_failedLevel = 0;
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase c = QSqlDatabase::database(m_connectionName, false);
        if (c.isOpen() && !m_location.isServer()) {
            // The engine's own upkeep of the statistics its planner needs: without them it reads every active
            // member to find the first name of a search instead of seeking the name index. Brief, and never a
            // reason to hold a closing program: another program's write simply skips it.
            QSqlQuery q(c);
            // A 50 ms timeout makes these fail fast when another program holds the lock; their
            // results are not checked.
            q.exec(QStringLiteral("PRAGMA busy_timeout=50"));
            q.exec(QStringLiteral("PRAGMA analysis_limit=1000"));
            q.exec(QStringLiteral("PRAGMA optimize"));
        }
        if (c.isOpen())
            c.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Database::isOpen() const
{
    // contains is checked first so no lookup is made on a missing connection name.
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

void* Database::nativeHandle() const
{
    const QVariant v = QSqlDatabase::database(m_connectionName, false).driver()->handle();
    // Any handle not typed "sqlite3*" gives null.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

int Database::userVersion()
{
    // A dialect that keeps the version in a table reports 0 while that table is missing.
    if (const QString table = m_dialect->schemaVersionTable(); !table.isEmpty() && !tableExists(table))
        return 0;
    Rows q = run({m_dialect->readSchemaVersion(), {}});
    return q.next() ? q.value(0).toInt() : 0;
}

void Database::createMissingTables()
{
    for (const TableDef& table : m_schema.tables) {
        // Existing tables are left as they are; only absent ones are created, together with their
        // indexes.
        if (tableExists(table.name))
            continue;
        for (const QString& sql : m_dialect->createTable(table))
            execute(sql);
        for (const IndexDef& index : table.indexes)
            createIndex(table, index);
    }
}

void Database::createSchema(const CreateHook& onCreate)
{
    Transaction t(*this);
    if (const QString lock = m_dialect->lockSchema(); !lock.isEmpty())
        execute(lock);
    // Another program may have created it while this one waited for the write lock.
    if (userVersion() != 0)
        return t.commit();
    for (const QString& sql : m_dialect->schemaFunctions())
        execute(sql);
    createMissingTables();
    if (onCreate)
        onCreate(*this);
    for (const QString& sql : m_dialect->writeSchemaVersion(m_schema.version))
        execute(sql);
    t.commit();
    m_created = true;
}

void Database::upgradeSchema(const UpgradeHook& onUpgrade)
{
    Transaction t(*this);
    if (const QString lock = m_dialect->lockSchema(); !lock.isEmpty())
        execute(lock);
    const int from = userVersion();
    // Another program may have upgraded the database while this one waited for the lock.
    if (from >= m_schema.version)
        return t.commit();
    // New tables appear by themselves; changes to existing ones are the hook's steps.
    for (const QString& sql : m_dialect->schemaFunctions())
        execute(sql);
    createMissingTables();
    // Only upgrades add sort keys; tables made fresh already have them.
    addMissingSortKeys();
    if (onUpgrade)
        onUpgrade(*this, from);
    for (const QString& sql : m_dialect->writeSchemaVersion(m_schema.version))
        execute(sql);
    t.commit();
}

const TableDef& Database::table(const QString& name) const
{
    const TableDef* t = m_schema.table(name);
    if (!t)
        DbError::unknownName(QStringLiteral("Tabela não encontrada: %1").arg(name));
    return *t;
}

void Database::checkAccess(const TableDef& table) const
{
    // An empty registered password never opens a protected table, even when the expected one is
    // also empty.
    if (table.passwordProtected && (m_registeredPassword.isEmpty() || m_registeredPassword != m_expectedPassword))
        throw DbError(QStringLiteral("Senha inválida para a tabela %1.").arg(table.name));
}

} // namespace db
