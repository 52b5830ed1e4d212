/*
 * Inspects and reshapes the indexes and columns of the stored tables by asking the dialect for
 * each statement text and running it through run and execute. addMissingSortKeys leans on the
 * other methods here: after adding sort-key columns to a table it drops every stored index of that
 * table and recreates each index the schema defines.
 */
#include "Database.h"
#include "DbError.h"

// Maintenance of the stored tables: the index tool, the tests that simulate lost indexes, the upgrade steps.
namespace db {

bool Database::tableExists(const QString& name)
{
    Rows q = run(m_dialect->tableExists(name));
    // The dialect's query answers a count in its first column; no row and a zero both mean the
    // table is absent.
    return q.next() && q.value(0).toInt() > 0;
}

QStringList Database::storedIndexes(const QString& name)
{
    QStringList out;
    Rows q = run(m_dialect->listIndexes(name));
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

void Database::dropIndexes(const TableDef& t)
{
    for (const QString& name : storedIndexes(t.name))
        execute(m_dialect->dropIndex(name));
}

void Database::dropIndex(const TableDef& t, const QString& logicalName)
{
    execute(m_dialect->dropIndex(t.storedIndexName(t.name, logicalName)));
}

void Database::createIndex(const TableDef& t, const IndexDef& index)
{
    execute(m_dialect->createIndex(t, index));
}

void Database::addMissingSortKeys()
{
    for (const TableDef& t : m_schema.tables) {
        QStringList stored;
        Rows q = run(m_dialect->tableColumns(t.name));
        while (q.next())
            stored.append(q.value(0).toString());
        bool added = false;
        for (const FieldDef& f : t.fields) {
            // An empty column list means the table is not stored at all, so nothing is added to
            // it; a column already present, in any letter case, is left as it is.
            if (!f.sortKey || stored.isEmpty() || stored.contains(f.sortKeyColumn(), Qt::CaseInsensitive))
                continue;
            for (const QString& sql : m_dialect->addSortKey(t, f))
                execute(sql);
            added = true;
        }
        // The old indexes ordered by the field alone.
        if (added) {
            // Every stored index goes, including any the schema no longer lists, and only the
            // schema's indexes come back.
            dropIndexes(t);
            for (const IndexDef& index : t.indexes)
                createIndex(t, index);
        }
    }
}

void Database::rebuildPrimaryIndex(const TableDef& t)
{
    if (!tableExists(t.name))
        throw DbError(QStringLiteral("Tabela não encontrada: %1").arg(t.file));
    execute(m_dialect->rebuildPrimaryIndex(t));
}

void Database::widenColumn(const QString& table, const QString& field)
{
    const FieldDef* f = this->table(table).field(field);
    if (!f)
        throw DbError(QStringLiteral("Campo desconhecido: %1.%2").arg(table, field));
    if (const QString sql = m_dialect->retypeColumn(table, *f); !sql.isEmpty())
        execute(sql);
}

} // namespace db
