#include "Database.h"
#include "DbError.h"

// Index maintenance: what the index tool and the tests that simulate lost indexes use.
namespace db {

bool Database::tableExists(const QString& name)
{
    QSqlQuery q = run(m_dialect->tableExists(name));
    return q.next() && q.value(0).toInt() > 0;
}

QStringList Database::storedIndexes(const QString& name)
{
    QStringList out;
    QSqlQuery q = run(m_dialect->listIndexes(name));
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

void Database::rebuildPrimaryIndex(const TableDef& t)
{
    if (!tableExists(t.name))
        throw DbError(QStringLiteral("Tabela não encontrada: %1").arg(t.file));
    execute(m_dialect->rebuildPrimaryIndex(t));
}

} // namespace db
