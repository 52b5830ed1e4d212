/*
 * Implements the editing and searching side of DataSet. append and edit copy a row into m_buffer,
 * with one m_modified flag per field, and switch the state. post validates that buffer, writes it
 * inside a Transaction, then puts the cursor back on a row. cancel and remove end an edit or
 * delete the current row. Every write and search first calls postPending, so a pending edit is
 * saved before another row is touched. The searches either build a Filter for doLocate or
 * binary-search the current order with compareValues, then move with setPosition.
 */
#include "Collation.h"
#include "DataSet.h"
#include "Database.h"
#include "DbError.h"

#include <QDateTime>
#include <QScopedValueRollback>

#include <limits>

namespace db {

void DataSet::append()
{
    if (!isActive())
        throw DbError(QStringLiteral("A tabela não está aberta."));
    if (isReadOnly())
        throw DbError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura."));
    // A pending edit of the current row is posted first; if that post does not succeed, no new row
    // is started.
    if (!postPending())
        return;
    // Remembered so post can land near the old cursor when the new row does not end up in the set.
    m_returnPos = m_pos;
    m_buffer = QVector<QVariant>(m_fields.size());
    m_modified = QVector<bool>(m_fields.size(), false);
    prepareNewRow(m_buffer);
    setState(State::Insert);
    try {
        // An Abort thrown by a new-record hook drops the row through cancel instead of leaving an
        // insert open.
        runHooks(m_newRecord);
    } catch (const Abort&) {
        cancel();
    }
}

void DataSet::edit()
{
    if (isEditing())
        return;
    if (!isActive())
        throw DbError(QStringLiteral("A tabela não está aberta."));
    if (isReadOnly())
        throw DbError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura."));
    // With no current row, editing turns into inserting a new one.
    if (m_pos < 0) {
        append();
        return;
    }
    // The row is read before any state changes, so a failing read leaves the set browsing.
    QVector<QVariant> values = freshRowValues(m_pos);
    m_returnPos = m_pos;
    m_buffer = std::move(values);
    m_modified = QVector<bool>(m_fields.size(), false);
    setState(State::Edit);
}

void DataSet::validate() const
{
    // Null values pass every check except required fields, and AutoInc fields may stay null.
    // Non-null values face the length and range checks. Example: 40000 in a SmallInt throws, while
    // 40000 in an Integer passes.
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldDef& f = m_fields[i];
        const QVariant& v = m_buffer[i];
        if (v.isNull()) {
            if (f.required && f.type != FieldType::AutoInc)
                throw DbError(QStringLiteral("O campo '%1' precisa ter um valor.").arg(f.name));
            continue;
        }
        if (f.type == FieldType::Text && f.length > 0 && v.toString().size() > f.length)
            throw DbError(QStringLiteral("O campo '%1' aceita no máximo %2 caracteres.").arg(f.name).arg(f.length));
        // Computed for every non-null value but used only for SmallInt and Integer fields.
        const qlonglong n = v.toLongLong();
        const bool small = f.type == FieldType::SmallInt && (n < -32768 || n > 32767);
        const bool whole = f.type == FieldType::Integer &&
                           (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max());
        if (small || whole)
            throw DbError(QStringLiteral("O valor %1 está fora do intervalo do campo '%2'.").arg(n).arg(f.name));
    }
}

bool DataSet::post()
{
    if (!isEditing())
        return true;
    // Saved because hooks and cancel can change m_state before the write needs it.
    const State was = m_state;
    // What the user typed survives any failure below: the row goes back to exactly this.
    const QVector<QVariant> typed = m_buffer;
    const QVector<bool> typedModified = m_modified;
    qint64 identity = -1;
    try {
        // Hooks, validation and write share one transaction; any exception leaving this block
        // rolls it back through the Transaction destructor.
        Transaction t(m_db);
        runHooks(m_beforePost);
        if (!isEditing()) // a hook cancelled the row itself
            return false;
        validate();
        identity = doWrite(was, m_buffer, m_modified);
        // The write may change values the lookup cache holds, so the cache is dropped.
        m_lookupCache.clear();
        runHooks(m_afterPost);
        t.commit();
        // With an outer transaction still open, this commit was only a savepoint; the set is noted
        // so its rows are read again if the outer one rolls back.
        if (m_db.inTransaction())
            m_db.noteNestedWriter(this);
    } catch (const Abort& a) {
        // The typed values are put back only if no hook already ended editing.
        if (isEditing()) {
            m_buffer = typed;
            m_modified = typedModified;
        }
        m_lookupCache.clear();
        // An Abort asking to drop the row cancels it; otherwise the edit stays open with the typed
        // values. Either way post returns false.
        if (a.cancelRow)
            cancel();
        return false;
    } catch (...) {
        if (isEditing()) {
            m_buffer = typed;
            m_modified = typedModified;
        }
        m_lookupCache.clear();
        // Any other error propagates with the data set still in its edit state.
        throw;
    }
    // Yields the written row's position, or a negative value when the row does not belong in the
    // set.
    const int pos = placeWritten(identity, was == State::Insert);
    m_buffer.clear();
    m_modified.clear();
    // A row that left the set gives its place to the next one. The position is settled before the state
    // changes, so whoever reacts to Browse reads the posted row.
    m_pos = -1;
    // Fallback example: m_returnPos 7 with 5 rows left lands on row 4, and m_returnPos -1 lands on
    // row 0.
    setPosition(pos >= 0 ? pos : qMin(m_returnPos < 0 ? 0 : m_returnPos, rowCount() - 1), false);
    m_bof = m_eof = rowCount() == 0;
    {
        // m_settling stays true while the state turns Browse and views reset; it gets its earlier
        // value back when the block ends.
        const QScopedValueRollback settling(m_settling, true);
        setState(State::Browse);
        Q_EMIT rowsReset();
    }
    runHooks(m_afterScroll);
    Q_EMIT scrolled();
    return true;
}

// Discards the buffer without writing. rowChanged lets views repaint the row from its stored
// values.
void DataSet::cancel()
{
    if (!isEditing())
        return;
    m_buffer.clear();
    m_modified.clear();
    setState(State::Browse);
    Q_EMIT rowChanged(m_pos);
    Q_EMIT scrolled();
}

bool DataSet::remove()
{
    // Removing an unsaved new row only cancels it, with nothing sent to the database.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    // An edit of an existing row is dropped, not posted, before that row is deleted.
    if (isEditing())
        cancel();
    if (m_pos < 0)
        throw DbError(QStringLiteral("Não há registro para excluir."));
    if (isReadOnly())
        throw DbError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura."));
    if (!postPending())
        return false;
    try {
        Transaction t(m_db);
        runHooks(m_beforeDelete);
        doDelete(m_pos);
        runHooks(m_afterDelete);
        t.commit();
        if (m_db.inTransaction())
            m_db.noteNestedWriter(this);
    } catch (const Abort&) {
        m_lookupCache.clear();
        return false;
    } catch (...) {
        m_lookupCache.clear();
        throw;
    }
    // forgetRow yields where the cursor goes next.
    const int pos = forgetRow(m_pos);
    m_lookupCache.clear();
    m_pos = -1;
    setPosition(pos, false);
    m_bof = m_eof = rowCount() == 0; // a loop deleting until end of file ends on an emptied table
    {
        const QScopedValueRollback settling(m_settling, true);
        Q_EMIT rowsReset();
    }
    runHooks(m_afterScroll);
    Q_EMIT scrolled();
    return true;
}

// In this base class both writing and deleting throw the read-only error.
qint64 DataSet::doWrite(State, QVector<QVariant>&, const QVector<bool>&)
{
    throw DbError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura."));
}

void DataSet::doDelete(int)
{
    throw DbError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura."));
}

bool DataSet::locate(const QString& field, const QVariant& v, LocateOptions options)
{
    const FieldDef* f = fieldDef(field);
    if (!f)
        DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(field));
    // Case-insensitive searches use the Portuguese collation; others compare exactly.
    const Compare c = options.caseInsensitive ? Compare::Portuguese : Compare::Exact;
    // A partial key becomes a prefix match only for text fields; every other case is an equality
    // test.
    const Filter where =
        options.partialKey && f->isText() ? Filter::startsWith(f->name, v.toString(), c) : Filter::eq(f->name, v, c);
    // The filter is built before postPending, so an unknown field name fails before any pending
    // edit is posted.
    if (!postPending())
        return false;
    const int row = doLocate(where);
    if (row < 0)
        return false;
    m_bof = m_eof = false;
    setPosition(row);
    return true;
}

bool DataSet::findKey(const QVariantList& keyValues)
{
    const QStringList keys = keyFields();
    // Each key field needs exactly one value; for example, two key fields with one value throw.
    if (keys.isEmpty() || keys.size() != keyValues.size())
        throw DbError(QStringLiteral("Esta tabela não tem chave para a busca."));
    Filter where;
    // Conditions are joined with && starting from a default Filter, so every key field must match.
    for (int i = 0; i < keys.size(); ++i)
        where = where && Filter::eq(keys[i], keyValues[i]);
    if (!postPending())
        return false;
    const int row = doLocate(where);
    if (row < 0)
        return false;
    m_bof = m_eof = false;
    setPosition(row);
    return true;
}

// Returns -1, 0 or 1. A null sorts before any value, and two nulls are equal. Text without the
// Portuguese collation compares by UTF-8 bytes. primaryOnly asks the collation for its primary
// comparison. Field types not listed compare as 64-bit integers.
int DataSet::compareValues(const FieldDef& f, Compare c, const QVariant& a, const QVariant& b, bool primaryOnly)
{
    // Nulls first, as the database orders them.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        if (c == Compare::Portuguese)
            return primaryOnly ? Collation::comparePrimary(a.toString(), b.toString())
                               : Collation::compare(a.toString(), b.toString());
        {
            const QByteArray x = a.toString().toUtf8(), y = b.toString().toUtf8();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    case FieldType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case FieldType::Time: {
        const QTime x = a.toTime(), y = b.toTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    default: {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

// Picks the row's values in the order of orderItems. A field with no index gives an invalid
// QVariant through value().
QVector<QVariant> DataSet::orderValuesAt(int row) const
{
    const QVector<QVariant> values = rowValues(row);
    QVector<QVariant> out;
    for (const OrderItem& o : orderItems())
        out.append(values.value(fieldIndex(o.field)));
    return out;
}

// Binary search for the first row not less than `values` in the current order, using only as many
// order columns as values given. Example: order on name, rows Ana, Maria, Pedro, values ["Ma"]:
// mid 1 (Maria) compares greater so hi=1, mid 0 (Ana) compares less so lo=1, result 1.
int DataSet::lowerBound(const QVariantList& values, bool primaryOnly) const
{
    const QVector<OrderItem>& order = orderItems();
    const int n = qMin(int(values.size()), int(order.size()));
    QVector<int> cols;
    QVector<QVariant> wanted;
    for (int i = 0; i < n; ++i) {
        const int c = fieldIndex(order[i].field);
        if (c < 0)
            DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(order[i].field));
        cols.append(c);
        // The search values go through storage form and back so they compare like values read from
        // the table.
        const QVariant stored = m_db.dialect().toStorage(m_fields[c], values[i]);
        wanted.append(m_db.dialect().fromStorage(m_fields[c], stored));
    }
    int lo = 0, hi = rowCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const QVector<QVariant> row = orderValuesAt(mid);
        int cmp = 0;
        for (int i = 0; i < n && cmp == 0; ++i) {
            cmp = compareValues(m_fields[cols[i]], order[i].compare, row.value(i), wanted[i], primaryOnly);
            if (order[i].descending)
                cmp = -cmp;
        }
        // A descending column has its comparison flipped above, so rows sorting before the wanted
        // values always push lo right.
        if (cmp < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void DataSet::findNearest(const QVariantList& values)
{
    if (!postPending())
        return;
    if (orderItems().isEmpty())
        throw DbError(QStringLiteral("A busca aproximada precisa de uma ordem."));
    // When every row sorts before the values, the last row is taken; an empty set gives -1.
    int row = lowerBound(values, true);
    if (row >= rowCount())
        row = rowCount() - 1;
    m_bof = m_eof = false;
    setPosition(row);
}

} // namespace db
