/*
 * Turns named-value maps into dialect-built insert, update, delete, merge, count and lookup
 * statements for a schema table, checking access to each table before touching it. Values pass
 * through the dialect's toStorage on the way in and fromStorage on the way out, and changes go
 * through write, which reports the new row id or the count of changed rows. Tables with an
 * auto-increment key have extra calls that keep the engine's key numbering in step with keys given
 * by the caller.
 */
#include "Database.h"
#include "DbError.h"

#include <QSqlQuery>

// Row operations by table and field names, for batch work and the programs' own bookkeeping.
namespace db {

namespace {

// The named values as the columns and stored values a statement binds, with the folded copies. A new row's key
// left unset is numbered by the engine.
void storedColumns(const SqlDialect& d, const TableDef& t, const QVariantMap& values, bool newRow, QStringList& cols,
                   QVariantList& binds)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldDef* f = t.field(it.key());
        if (!f)
            DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(it.key()));
        // Only a null key is skipped, so a key given a value is stored as given.
        if (newRow && f->type == FieldType::AutoInc && it.value().isNull())
            continue;
        cols.append(f->name);
        binds.append(d.toStorage(*f, it.value()));
    }
    d.appendSortKeys(t, cols, binds);
}

} // namespace

qint64 Database::insert(const QString& tableName, const QVariantMap& values)
{
    const TableDef& t = table(tableName);
    checkAccess(t);
    QStringList cols;
    QVariantList binds;
    storedColumns(*m_dialect, t, values, true, cols, binds);
    SqlText sql = m_dialect->insertRow(t, cols);
    sql.binds = binds;
    const qint64 id = write(sql).lastInsertId;
    // cols holds the key only when the caller gave it a non-null value, so followExplicitKey runs
    // only for keys set by hand.
    if (t.hasAutoIncKey() && cols.contains(t.primaryKey.first(), Qt::CaseInsensitive))
        followExplicitKey(t);
    return id;
}

qint64 Database::lastKeyHandedOut(const QString& tableName)
{
    const TableDef& t = table(tableName);
    // A table without an auto-increment key answers 0, as does a query that returns no row.
    if (!t.hasAutoIncKey())
        return 0;
    Rows q = run(m_dialect->lastKeyHandedOut(t));
    return q.next() ? q.value(0).toLongLong() : 0;
}

void Database::keepKeysAbove(const QString& tableName, qint64 value)
{
    const TableDef& t = table(tableName);
    if (!t.hasAutoIncKey())
        return;
    for (const SqlText& step : m_dialect->keepKeysAbove(t, value))
        run(step);
}

void Database::followExplicitKey(const TableDef& table)
{
    if (const QString sql = m_dialect->keyFollowsExplicitValue(table); !sql.isEmpty())
        execute(sql);
}

int Database::update(const QString& tableName, const Filter& where, const QVariantMap& values)
{
    const TableDef& t = table(tableName);
    checkAccess(t);
    QStringList cols;
    QVariantList binds;
    storedColumns(*m_dialect, t, values, false, cols, binds);
    SqlText sql = m_dialect->updateWhere(t, cols, where);
    // The column values are bound before the filter's own values.
    sql.binds = binds + sql.binds;
    return write(sql).rowsAffected;
}

int Database::remove(const QString& tableName, const Filter& where)
{
    const TableDef& t = table(tableName);
    checkAccess(t);
    return write(m_dialect->deleteWhere(t, where)).rowsAffected;
}

int Database::merge(const QString& target, const QString& source, const DerivedColumns& columns, const Filter& where)
{
    const TableDef& t = table(target);
    const TableDef& s = table(source);
    checkAccess(t);
    checkAccess(s);
    return write(m_dialect->mergeRows(t, s, columns, where)).rowsAffected;
}

int Database::updateDerived(const QString& tableName, const DerivedColumns& columns, const Filter& where)
{
    const TableDef& t = table(tableName);
    checkAccess(t);
    return write(m_dialect->updateDerived(t, columns, where)).rowsAffected;
}

qint64 Database::count(const QString& tableName, const Filter& where)
{
    const TableDef& t = table(tableName);
    checkAccess(t);
    Rows q = run(m_dialect->count(t, where));
    // No row answered counts as zero.
    return q.next() ? q.value(0).toLongLong() : 0;
}

QVariant Database::lookup(const QString& tableName, const QString& keyField, const QVariant& key,
                          const QString& resultField)
{
    const TableDef& t = table(tableName);
    checkAccess(t);
    const FieldDef* kf = t.field(keyField);
    const FieldDef* rf = t.field(resultField);
    // The message names the key field when that one is missing, otherwise the result field.
    if (!kf || !rf)
        DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(kf ? resultField : keyField));
    // The key is converted by the key field's type and bound as the statement's only value; the
    // first row's result is converted back by the result field's type, and no row gives an invalid
    // QVariant.
    SqlText sql = m_dialect->lookup(t, {keyField}, resultField);
    sql.binds.append(m_dialect->toStorage(*kf, key));
    Rows q = run(sql);
    return q.next() ? m_dialect->fromStorage(*rf, q.value(0)) : QVariant();
}

} // namespace db
