#include "Table.h"

#include "Database.h"
#include "DbError.h"

namespace db {

// Writing the row being edited: a row changes only while it is still the one that was read.

QVariantList Table::identityValues(const QVector<QVariant>& row) const
{
    // The key, or every plain column of a table without one: what tells this row from one that took its row id.
    QVariantList out;
    const SqlDialect& d = database().dialect();
    for (int c : m_identityColumns)
        out.append(d.toStorage(m_fields[c], row.value(c)));
    return out;
}

QVector<QVariant> Table::freshRowValues(int row)
{
    const qint64 id = m_ids.value(row, -1);
    const QVector<QVariant> cached = rowValues(row);
    SqlText sql = database().dialect().selectIdentifiedRow(*m_def, m_columns, m_identityNames);
    sql.binds.append(id);
    sql.binds.append(identityValues(cached));
    Rows q = database().run(sql);
    if (!q.next()) {
        reread(); // the list no longer shows the row that is gone
        throw DbError(QStringLiteral("O registro foi excluído por outro usuário."));
    }
    QVector<QVariant> fresh(m_fields.size());
    m_editOriginal.clear();
    for (int c = 0; c < m_fields.size(); ++c) {
        m_editOriginal.append(q.value(c + 1));
        fresh[c] = database().dialect().fromStorage(m_fields[c], q.value(c + 1));
    }
    auto kept = m_rows.find(id);
    if (kept != m_rows.end() && *kept != fresh) {
        *kept = fresh;
        Q_EMIT rowChanged(row);
    }
    m_editIdentity = identityValues(fresh);
    return fresh;
}

qint64 Table::doWrite(State state, QVector<QVariant>& buffer, const QVector<bool>& modified)
{
    database().checkAccess(*m_def);
    const SqlDialect& d = database().dialect();
    m_write = {database().writeMark(m_def->name), 0};
    if (state == State::Insert) {
        QStringList cols;
        QVariantList binds;
        // Every column but an unassigned key, so each post of this table runs one and the same statement.
        for (int c = 0; c < m_fields.size(); ++c) {
            if (buffer[c].isNull() && m_fields[c].type == FieldType::AutoInc)
                continue;
            cols.append(m_columns[c]);
            binds.append(d.toStorage(m_fields[c], buffer[c]));
        }
        d.appendSortKeys(*m_def, cols, binds);
        if (m_insertText.sql.sql.isEmpty() ||
            cols != m_insertText.columns) // the same columns at every post: the text is built once
            m_insertText = {cols, d.insertRowReturning(*m_def, cols, m_columns)};
        SqlText sql = m_insertText.sql;
        sql.binds = binds;
        const Database::WriteResult written = database().write(sql);
        const qint64 id = written.lastInsertId;
        keepWritten(id, written.returned);
        m_write.after = database().writeMark(m_def->name);
        if (m_def->hasAutoIncKey() && cols.contains(m_def->primaryKey.first(), Qt::CaseInsensitive))
            database().followExplicitKey(*m_def);
        for (int c = 0; c < m_fields.size(); ++c)
            if (m_fields[c].type == FieldType::AutoInc && buffer[c].isNull())
                buffer[c] = id; // the engine-numbered key is the row id
        return id;
    }
    const qint64 id = currentRowId();
    QStringList cols;
    QVariantList binds;
    for (int c = 0; c < m_fields.size(); ++c) {
        if (!modified[c])
            continue;
        cols.append(m_columns[c]);
        binds.append(d.toStorage(m_fields[c], buffer[c]));
    }
    d.appendSortKeys(*m_def, cols, binds);
    // The row must still be there as it was read when the edit began: saving over a row another program changed
    // or deleted meanwhile is refused, and what was typed stays pending. The stored values are compared as stored.
    if (m_updateText.sql.sql.isEmpty() || cols != m_updateText.columns)
        m_updateText = {cols, d.updateIdentifiedRowReturning(*m_def, cols, m_columns, m_columns)};
    SqlText sql = m_updateText.sql;
    sql.binds = binds;
    sql.binds.append(id);
    sql.binds.append(m_editOriginal);
    const Database::WriteResult written = database().write(sql);
    keepWritten(id, written.returned);
    m_write.after = database().writeMark(m_def->name);
    if (written.rowsAffected == 0) {
        if (!stillThere(id))
            throw DbError(QStringLiteral("O registro foi excluído por outro usuário."));
        // The list shows the other program's change (cancelling leaves it on show); this edit still began from
        // the old row, so saving it again is refused again.
        const QVariantList original = m_editOriginal, identity = m_editIdentity;
        freshRowValues(recNo());
        m_editOriginal = original;
        m_editIdentity = identity;
        throw DbError(QStringLiteral("O registro foi alterado por outro usuário."));
    }
    return id;
}

void Table::keepWritten(qint64 id, const QVariantList& stored)
{
    m_written = {};
    if (stored.size() != m_fields.size())
        return;
    QVector<QVariant> row(m_fields.size());
    for (int c = 0; c < m_fields.size(); ++c)
        row[c] = database().dialect().fromStorage(m_fields[c], stored.at(c));
    m_written = {id, row, database().writeMark(m_def->name)};
}

bool Table::stillThere(qint64 id)
{
    SqlText sql = database().dialect().selectIdentifiedRow(*m_def, m_identityNames, m_identityNames);
    sql.binds.append(id);
    sql.binds.append(m_editIdentity);
    return database().run(sql).next();
}

void Table::doDelete(int row)
{
    database().checkAccess(*m_def);
    SqlText sql = database().dialect().deleteIdentifiedRow(*m_def, m_identityNames);
    sql.binds.append(m_ids.value(row, -1));
    sql.binds.append(identityValues(rowValues(row)));
    if (database().write(sql).rowsAffected == 0)
        throw DbError(QStringLiteral("O registro foi excluído por outro usuário."));
}

} // namespace db
