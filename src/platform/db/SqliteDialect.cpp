#include "SqliteDialect.h"

#include "Collation.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace db {

static QString sqlType(FieldType t)
{
    switch (t) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Logical:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::Picture:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

QStringList SqliteDialect::createTable(const TableDef& table) const
{
    QStringList cols;
    const bool rowidKey = table.hasAutoIncKey();
    for (const FieldDef& f : table.fields) {
        QString c = ident(f.name) + u' ' + sqlType(f.type);
        if (rowidKey && f.name.compare(table.primaryKey.first(), Qt::CaseInsensitive) == 0)
            c += QStringLiteral(" PRIMARY KEY AUTOINCREMENT"); // AUTOINCREMENT: a deleted key is never handed out again
        else if (f.required || table.primaryKey.contains(f.name, Qt::CaseInsensitive))
            c += QStringLiteral(" NOT NULL");
        cols.append(c);
    }
    return {tableStatement(table, cols, !rowidKey)};
}

QString SqliteDialect::dropIndex(const QString& storedName) const
{
    return QStringLiteral("DROP INDEX IF EXISTS ") + ident(storedName);
}

SqlText SqliteDialect::listIndexes(const QString& table) const
{
    return {QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL "
                           "ORDER BY name"),
            {table}};
}

SqlText SqliteDialect::tableExists(const QString& table) const
{
    return {QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}};
}

QString SqliteDialect::rebuildPrimaryIndex(const TableDef& table) const
{
    // An integer key is the row identity itself and has no index to rebuild; REINDEX covers the others.
    return QStringLiteral("REINDEX ") + ident(table.name);
}

QStringList SqliteDialect::openPragmas() const
{
    // FULL makes every commit durable when it returns. A register of 100,000 members is some 70 MB: with a page cache
    // that holds its indexes, a list is read from memory instead of a system call a page.
    return {QStringLiteral("PRAGMA synchronous=FULL"), QStringLiteral("PRAGMA foreign_keys=OFF"),
            QStringLiteral("PRAGMA cache_size=-65536")};
}

QString SqliteDialect::journalModeQuery() const
{
    // WAL lets the four programs read while one writes; the answer is the mode the engine really took.
    return QStringLiteral("PRAGMA journal_mode=WAL");
}

QString SqliteDialect::busyTimeout(int milliseconds) const
{
    return QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds);
}

QString SqliteDialect::fallbackJournalMode() const
{
    return QStringLiteral("PRAGMA journal_mode=DELETE");
}

QString SqliteDialect::beginTransaction(int depth) const
{
    // IMMEDIATE takes the write lock at once, so two programs never deadlock upgrading a read to a write.
    return depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT sp%1").arg(depth);
}

QString SqliteDialect::commitTransaction(int depth) const
{
    return depth == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(depth);
}

QStringList SqliteDialect::rollbackTransaction(int depth) const
{
    if (depth == 0)
        return {QStringLiteral("ROLLBACK")};
    return {QStringLiteral("ROLLBACK TO sp%1").arg(depth), QStringLiteral("RELEASE sp%1").arg(depth)};
}

QStringList SqliteDialect::writeSchemaVersion(int version) const
{
    return {QStringLiteral("PRAGMA user_version = %1").arg(version)};
}

SqlText SqliteDialect::tableColumns(const QString& table) const
{
    return {QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}};
}

// AUTOINCREMENT keeps each table's highest key ever handed out in sqlite_sequence.
SqlText SqliteDialect::lastKeyHandedOut(const TableDef& table) const
{
    return {QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table.name}};
}

QVector<SqlText> SqliteDialect::keepKeysAbove(const TableDef& table, qint64 value) const
{
    // The table has no unique name column to upsert on: raise the row it has, or add one.
    return {
        {QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ? AND seq < ?"), {value, table.name, value}},
        {QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? "
                        "WHERE ? > 0 AND NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?)"),
         {table.name, value, value, table.name}}};
}

QString SqliteDialect::foldFunction() const
{
    return QLatin1String(Collation::FoldFn);
}

} // namespace db
