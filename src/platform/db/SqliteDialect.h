#pragma once

#include "SqlDialect.h"

namespace db {

// The embedded default: one SQLite file. Dates are ISO text, times HH:MM:SS, logicals 0/1.
class SqliteDialect : public SqlDialect {
public:
    QStringList createTable(const TableDef& table) const override;
    QString dropIndex(const QString& storedName) const override;
    SqlText listIndexes(const QString& table) const override;
    SqlText tableExists(const QString& table) const override;
    QString rebuildPrimaryIndex(const TableDef& table) const override;
    QStringList openPragmas() const override;
    QString journalModeQuery() const override;
    QString fallbackJournalMode() const override;
    QString busyTimeout(int milliseconds) const override;
    QString beginTransaction(int depth) const override;
    QString commitTransaction(int depth) const override;
    QStringList rollbackTransaction(int depth) const override;
    QString readSchemaVersion() const override { return QStringLiteral("PRAGMA user_version"); }
    QStringList writeSchemaVersion(int version) const override;
    SqlText tableColumns(const QString& table) const override;
    QString rowIdColumn() const override { return QStringLiteral("rowid"); }
    bool inProcess() const override { return true; }
    QString lastInsertId() const override { return QStringLiteral("SELECT last_insert_rowid()"); }
    SqlText lastKeyHandedOut(const TableDef& table) const override;
    QVector<SqlText> keepKeysAbove(const TableDef& table, qint64 value) const override;

protected:
    QString textType(int) const override { return QStringLiteral("TEXT"); }
    QString foldFunction() const override;
    QString positionFunction() const override { return QStringLiteral("instr"); }
    // Takes characters 6–7 and 9–10 of a stored "yyyy-mm-dd" text in column c, so a date becomes
    // "mm/dd" and the year is left out.
    QString monthDayText(const QString& c) const override
    {
        return QStringLiteral("substr(%1, 6, 2) || '/' || substr(%1, 9, 2)").arg(c);
    }
    // Dropping the dashes turns "yyyy-mm-dd" into the whole number yyyymmdd, which sorts and
    // compares the same way the dates do.
    QString dateNumber(const QString& c) const override
    {
        return QStringLiteral("CAST(replace(%1, '-', '') AS INTEGER)").arg(c);
    }
};

} // namespace db
