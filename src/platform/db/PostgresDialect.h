#pragma once

#include "SqlDialect.h"

namespace db {

// A PostgreSQL server shared by several secretaries. Text columns compare byte by byte (collation "C"), as SQLite
// does, so the Portuguese order (the folded copies, then the bytes) is the same on both engines and never depends
// on the server's collation library. Every table has a `rowid` column: the autoincrement key itself when it has
// one, otherwise a number of its own.
class PostgresDialect : public SqlDialect {
public:
    QStringList createTable(const TableDef& table) const override;
    QString dropIndex(const QString& storedName) const override;
    SqlText listIndexes(const QString& table) const override;
    SqlText tableExists(const QString& table) const override;
    QString rebuildPrimaryIndex(const TableDef& table) const override;
    QStringList openPragmas() const override;
    QString journalModeQuery() const override { return {}; }
    QString fallbackJournalMode() const override { return {}; }
    QString busyTimeout(int milliseconds) const override;
    QString beginTransaction(int depth) const override;
    QString commitTransaction(int depth) const override;
    QStringList rollbackTransaction(int depth) const override;
    QString readSchemaVersion() const override;
    QStringList writeSchemaVersion(int version) const override;
    QString schemaVersionTable() const override { return QStringLiteral("sacrium_schema"); }
    QString lockSchema() const override;
    QStringList schemaFunctions() const override;
    SqlText tableColumns(const QString& table) const override;
    QString retypeColumn(const QString& table, const FieldDef& field) const override;
    QString rowIdColumn() const override { return QStringLiteral("rowid"); }
    QString lastInsertId() const override { return QStringLiteral("SELECT lastval()"); }
    SqlText insertRow(const TableDef& table, const QStringList& columns) const override;
    QString keyFollowsExplicitValue(const TableDef& table) const override;
    SqlText lastKeyHandedOut(const TableDef& table) const override;
    // A fresh load has no statistics and no visibility map, so name lists would sort instead of reading an index.
    QStringList afterBulkLoad() const override { return {QStringLiteral("VACUUM ANALYZE")}; }
    QVector<SqlText> keepKeysAbove(const TableDef& table, qint64 value) const override;

    QVariant toStorage(const FieldDef& field, const QVariant& value) const override;

protected:
    QString sameValue() const override { return QStringLiteral(" IS NOT DISTINCT FROM "); }
    QString textType(int length) const override;
    QString columnType(const FieldDef& field) const;
    QString foldFunction() const override { return QStringLiteral("ptbr_fold"); }
    QString positionFunction() const override { return QStringLiteral("strpos"); }
    QString monthDayText(const QString& c) const override { return QStringLiteral("to_char(%1, 'MM/DD')").arg(c); }
    QString dateNumber(const QString& c) const override
    {
        return QStringLiteral("CAST(to_char(%1, 'YYYYMMDD') AS INTEGER)").arg(c);
    }
    QString nullsOrder(bool descending) const override;
    bool rowIdInEveryIndex() const override { return false; }
};

} // namespace db
