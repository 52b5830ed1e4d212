#pragma once

#include "SchemaDef.h"

#include <QStringList>
#include <QVariantList>

struct sqlite3_stmt;

namespace db {

class Database;

// Batch work's writer: one INSERT of the given fields prepared once, then a row per call with only its values
// bound, straight on the engine. Run it inside Database::transaction so the batch reaches the disk once.
// Rows given their autoincrement key by hand move the table's numbering past them once, at finish() (or when the
// inserter goes, before the transaction commits); until then only this inserter may add rows to the table.
class RowInserter {
public:
    RowInserter(Database& db, const QString& table, const QStringList& fields);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    qint64 insert(const QVariantList& values); // the row id of the new row
    void finish();

private:
    [[noreturn]] void fail(int code) const;

    Database& m_db;
    const TableDef& m_table;
    QVector<const FieldDef*> m_fields;
    QVector<int> m_sortKeySources; // the fields whose folded copies follow them in the statement
    QString m_sql;
    bool m_keysGiven = false; // the numbering has still to follow them
    void* m_handle = nullptr; // the connection's engine handle, taken once: looking it up costs more than a row
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace db
