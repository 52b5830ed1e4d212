#pragma once

#include "Filter.h"
#include "Rows.h"
#include "SchemaDef.h"
#include "SqlDialect.h"

#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class DataSet;

// Where an alias points: the machine's alias file ("Aliases.ini" in the configuration folder) may name a driver
// and a path for it, or a PostgreSQL server; without one the embedded default file Dados/<alias>.sqlite is used.
// No password is ever kept here: libpq's password or service file supplies it.
struct Location {
    QString alias;
    QString driver = QStringLiteral("sqlite"); // "sqlite" or "postgresql"
    QString path;                              // the SQLite file
    QString host;                              // PostgreSQL: host name, or the folder of a local socket
    int port = 0;                              // 0: the server's default
    QString database;
    QString user;
    QString service; // a libpq service name, in place of or beside the fields above

    bool isServer() const { return driver == QLatin1String("postgresql"); }
    QString describe() const; // for messages: the file, or "banco X no servidor Y"

    static Location resolve(const QString& alias);
    static QString aliasFile();
};

// A program that only maintains a database refuses a missing file instead of creating an empty one.
enum class OpenMode { CreateIfMissing, MustExist };

// One connection to the shared database. Each program (and each test) may hold several; all see each
// other's committed rows.
class Database {
public:
    using CreateHook = std::function<void(Database&)>;
    using UpgradeHook = std::function<void(Database&, int fromVersion)>;

    Database(const Location& location, const SchemaDef& schema);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file, creating the tables (and running `onCreate` for the installation rows) when it is new, and
    // bringing an older one up to the schema's version (missing tables, then `onUpgrade`'s steps). A file and folder
    // it creates are private to the user (0600, 0700).
    void open(const CreateHook& onCreate = {}, const UpgradeHook& onUpgrade = {},
              OpenMode mode = OpenMode::CreateIfMissing);
    void close();
    bool isOpen() const;
    bool wasCreated() const { return m_created; }
    // How long a write waits while another program holds the database before it gives up (10 s when opened).
    void setBusyTimeout(int milliseconds);

    const Location& location() const { return m_location; }
    const SchemaDef& schema() const { return m_schema; }
    const SqlDialect& dialect() const { return *m_dialect; }
    const TableDef& table(const QString& name) const; // throws DbError for an unknown table

    // The protected table opens only once a program registered the right password.
    void setExpectedPassword(const QString& password) { m_expectedPassword = password; }
    void registerPassword(const QString& password) { m_registeredPassword = password; }
    QString registeredPassword() const { return m_registeredPassword; }
    void checkAccess(const TableDef& table) const;

    // Transactions nest: inner levels are savepoints.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }
    // Runs batch work in one transaction (one write to disk for the whole batch): committed when `work` returns,
    // rolled back when it throws, and the exception goes on. Data sets that posted inside a batch that was rolled
    // back should be refreshed by the caller.
    template <typename Work> void transaction(Work&& work);
    // A data set that saved inside an enclosing transaction: if that one is rolled back, its rows are read again.
    void noteNestedWriter(DataSet* dataSet);

    // Row operations by table and field names; values are bound, never spliced.
    qint64 insert(const QString& table, const QVariantMap& values);
    int update(const QString& table, const Filter& where, const QVariantMap& values);
    int remove(const QString& table, const Filter& where);
    qint64 count(const QString& table, const Filter& where = {});
    // Set-based writes, one statement each (see SqlDialect::mergeRows and updateDerived); the rows written.
    int merge(const QString& target, const QString& source, const DerivedColumns& columns, const Filter& where = {});
    int updateDerived(const QString& table, const DerivedColumns& columns, const Filter& where = {});
    QVariant lookup(const QString& table, const QString& keyField, const QVariant& key, const QString& resultField);
    // A table's autoincrement numbering: the last key handed out (0: none yet), and moving it forward so that no key
    // up to `value` is handed out (a copy of a database keeps deleted rows' numbers retired).
    qint64 lastKeyHandedOut(const QString& table);
    void keepKeysAbove(const QString& table, qint64 value);
    // An upgrade step: a field declared wider than before (a longer text, a larger number) gets its new type in the
    // stored table.
    void widenColumn(const QString& table, const QString& field);

    // Index maintenance (the index tool, tests that simulate lost indexes).
    bool tableExists(const QString& table);
    QStringList storedIndexes(const QString& table);
    void dropIndexes(const TableDef& table);
    void dropIndex(const TableDef& table, const QString& logicalName);
    void createIndex(const TableDef& table, const IndexDef& index);
    void rebuildPrimaryIndex(const TableDef& table);

    // Writes a standalone copy (no log beside it, mode 0600) of the committed rows into `file`, which must not exist
    // yet; rows still only in the write-ahead log come along. On a server the copy is pg_dump's archive of the
    // database (see ServerDump). Nothing is left at `file` when it fails.
    void copyTo(const QString& file);

private:
    // Statements are written by this layer only: its data sets, and RawAccess for tools and tests.
    friend class DataSet;
    friend class Table;
    friend class Query;
    friend class RawAccess;
    friend class RowInserter;
    friend class Rows;

    QSqlQuery prepare(const QString& sql);
    Rows run(const SqlText& text);
    void keepReadStatement(const QString& text, quint64 generation, QSqlQuery&& query);
    void exec(QSqlQuery& prepared); // runs a kept statement; the engine's error becomes a DbError
    // A statement that returns no rows, prepared once per text and kept: posts of a register repeat a few shapes.
    struct WriteResult {
        qint64 lastInsertId = -1;
        int rowsAffected = 0;
        QVariantList returned; // what a write with RETURNING answered after the row id, as stored
    };
    WriteResult write(const SqlText& text);
    void execute(const QString& sql, const QVariantList& binds = {});
    void send(const QString& sql, const QVariantList& binds = {}); // the same, known to change no row (transactions)
    // Grows with every write that may have changed `table` (also one that names no table): equal marks before and
    // after some work mean nothing else wrote there meanwhile.
    quint64 writeMark(const QString& table) const { return m_tableWrites.value(table) + m_untargetedWrites; }
    void followExplicitKey(const TableDef& table); // a row was given its autoincrement key by hand
    QString connectionName() const { return m_connectionName; }
    void* nativeHandle() const;
    int userVersion();

    bool openFile(OpenMode mode);   // true when the file is new
    bool openServer(OpenMode mode); // true when the database holds no tables of ours yet
    void createSchema(const CreateHook& onCreate);
    void upgradeSchema(const UpgradeHook& onUpgrade);
    void createMissingTables();
    void addMissingSortKeys(); // tables made before their text indexes kept a folded copy
    [[noreturn]] void fail(const QSqlQuery& q) const;

    Location m_location;
    SchemaDef m_schema;
    std::unique_ptr<SqlDialect> m_dialect;
    QString m_connectionName;
    QString m_expectedPassword;
    QString m_registeredPassword;
    int m_depth = 0;
    // The server abandons a transaction at its first failed statement and then answers COMMIT by rolling back; the
    // level that failed, until it is rolled back, so such a commit is refused instead of reported as done.
    mutable int m_failedLevel = 0;
    std::vector<QPointer<DataSet>> m_nestedWriters;
    QHash<QString, QSqlQuery> m_writeStatements;
    QHash<QString, QSqlQuery> m_readStatements; // each out of here while its rows are walked
    QHash<QString, quint64> m_tableWrites;
    quint64 m_untargetedWrites = 0;
    quint64 m_connectionGeneration = 0; // statements of an earlier connection are never kept
    bool m_created = false;
};

// Commits when told to, rolls back otherwise (an exception left the scope).
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db) { m_db.begin(); }
    ~Transaction()
    {
        if (!m_done)
            try {
                m_db.rollback();
            } catch (...) {
            }
    }
    void commit()
    {
        m_db.commit();
        m_done = true;
    }

private:
    Database& m_db;
    bool m_done = false;
};

template <typename Work> void Database::transaction(Work&& work)
{
    Transaction t(*this);
    work();
    t.commit();
}

} // namespace db
