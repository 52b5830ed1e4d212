/*
 * Keeps the ordered identities of a table's rows, read once by doOpen through the dialect's key
 * select. Row values are read only when asked for, a page of 64 at a time, through rowValues and
 * loadPage, and cached by identity in m_rows. Changing the order, filter or master link settles
 * any pending row, keeps the new setting and reads the list again. A master link adds one equality
 * per detail field to the filter and re-reads on the master's signals. It also fills a new row's
 * link fields from the master's current row.
 */
#include "Table.h"

#include "Database.h"
#include "DbError.h"

#include <algorithm>

namespace db {

// Identity columns are the primary key columns. A table without a key uses every column except
// Picture and Memo.
Table::Table(Database& db, const QString& tableName, QObject* parent) : DataSet(db, parent), m_def(&db.table(tableName))
{
    setFields(m_def->fields);
    for (const FieldDef& f : m_def->fields)
        m_columns.append(f.name);
    for (const QString& k : m_def->primaryKey)
        m_order.append(OrderItem{k});
    for (int c = 0; c < m_fields.size(); ++c) {
        const bool key = m_def->primaryKey.contains(m_fields[c].name, Qt::CaseInsensitive);
        const bool plain = m_fields[c].type != FieldType::Picture && m_fields[c].type != FieldType::Memo;
        if (key || (m_def->primaryKey.isEmpty() && plain)) {
            m_identityColumns.append(c);
            m_identityNames.append(m_columns[c]);
        }
    }
}

void Table::setOrder(const QStringList& fields)
{
    QVector<OrderItem> order;
    for (const QString& f : fields)
        order.append(OrderItem{f});
    setOrder(order);
}

void Table::setOrder(const QVector<OrderItem>& order)
{
    // Every field is checked before the table settles or changes its order.
    for (const OrderItem& o : order)
        if (!m_def->field(o.field))
            DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(o.field));
    if (isActive())
        settle();
    m_order = order;
    // These prepared queries are built around the order fields, so they are dropped and prepared
    // again on next use.
    m_probeQuery.reset();
    m_orderBatchQuery.reset();
    reread();
}

void Table::setIndexName(const QString& logicalIndexName)
{
    const IndexDef* index = m_def->index(logicalIndexName);
    if (!index)
        DbError::unknownName(QStringLiteral("Índice não encontrado: %1").arg(logicalIndexName));
    QVector<OrderItem> order;
    for (const QString& f : index->fields)
        order.append(OrderItem{f, false, index->caseInsensitive ? Compare::Portuguese : Compare::Exact});
    setOrder(order);
}

void Table::setFilter(const Filter& filter)
{
    // The key select is built only to let the dialect check the filter's field names; the
    // statement itself is thrown away.
    database().dialect().selectKeys(*m_def, filter, {}); // refuses an unknown field before the filter is kept
    if (isActive())
        settle();
    m_filter = filter;
    reread();
}

void Table::setMasterLink(DataSet* master, const QStringList& masterFields, const QStringList& detailFields)
{
    if (isActive())
        settle();
    // Cuts every connection from the old master to this table, so a relinked table does not answer
    // two masters.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterFields = masterFields;
    m_detailFields = detailFields;
    if (master) {
        master->addDetail(this);
        connect(master, &DataSet::scrolled, this, [this] { masterMoved(false); });
        connect(master, &DataSet::rowsReset, this, [this] { masterMoved(true); });
        connect(master, &DataSet::stateChanged, this, [this](State s) {
            // A settling master says rowsReset next, which reads this table again anyway.
            if (s == State::Insert || (s == State::Browse && !m_master->isSettling()))
                masterMoved(false);
        });
    }
    reread();
}

QVariantList Table::masterKey() const
{
    QVariantList key;
    // A closed master, one without a current row, or one inserting gives a key of nulls, one for
    // each master field.
    const bool noRow =
        !m_master || !m_master->isActive() || m_master->recNo() < 0 || m_master->state() == State::Insert;
    for (const QString& f : m_masterFields)
        key.append(noRow ? QVariant() : m_master->value(f));
    return key;
}

void Table::masterMoved(bool reread)
{
    if (!isActive())
        return;
    // The master settles this table's pending row before it moves, so a pending row here still belongs to the
    // master's row: it is kept while the key is the same.
    const bool sameKey = masterKey() == m_linkedKey;
    // With the same key, a pending row is kept. A scroll or a state change that does not need a
    // re-read also skips the read.
    if (sameKey && (isEditing() || !reread))
        return;
    if (isEditing())
        cancel(); // only when the master dropped its own new row, under which this one was started
    DataSet::reread();
    if (recordCount() > 0)
        moveTo(0);
}

Filter Table::effectiveFilter() const
{
    Filter f = m_filter;
    if (!m_master)
        return f;
    const QVariantList key = masterKey();
    for (int i = 0; i < m_detailFields.size(); ++i) {
        const QVariant v = key.value(i);
        // A null key part becomes an empty IN list, which matchesNothing recognises. For example,
        // key {null} on a detail field gives "field IN ()".
        f = f && (v.isNull() ? Filter::in(m_detailFields[i], {}) : Filter::eq(m_detailFields[i], v));
    }
    return f;
}

namespace {

// An empty list of keys, alone or as one side of an AND.
bool matchesNothing(const Filter& f)
{
    if (f.op() == Filter::Op::In)
        return f.values().isEmpty();
    // An AND is empty when any one side is. Every other operator, OR included, is treated as
    // possibly matching.
    if (f.op() == Filter::Op::And)
        return std::any_of(f.children().cbegin(), f.children().cend(), matchesNothing);
    return false;
}

} // namespace

void Table::doOpen()
{
    database().checkAccess(*m_def);
    m_rows.clear();
    m_orderValues.clear();
    m_ids.clear();
    m_linkedKey = masterKey();
    const Filter filter = effectiveFilter();
    // A detail of a master that links it to nothing (a family not chosen yet) has no rows to ask for; a save that
    // reopens its details spares a read.
    if (matchesNothing(filter))
        return;
    const SqlText sql = database().dialect().selectKeys(*m_def, filter, m_order);
    Rows q = database().run(sql);
    while (q.next())
        m_ids.append(q.value(0).toLongLong());
}

void Table::doClose()
{
    m_ids.clear();
    m_rows.clear();
    m_orderValues.clear();
    m_pageQuery.reset();
    m_probeQuery.reset();
    m_orderBatchQuery.reset();
    m_matchQuery.reset();
    m_matchSql.clear();
    m_matchingBatchQuery.reset();
    m_matchingBatchSql.clear();
}

void Table::loadPage(int page) const
{
    // The rows of the page not read yet, in one statement.
    const int start = page * PageSize;
    // Page 2 covers rows 128 to 191, cut short at the end of the list. Only the ids not already
    // cached are fetched.
    const int end = qMin(int(m_ids.size()), start + PageSize);
    QVector<qint64> missing;
    for (int i = start; i < end; ++i)
        if (!m_rows.contains(m_ids[i]))
            missing.append(m_ids[i]);
    if (missing.isEmpty())
        return;
    if (!m_pageQuery) {
        const SqlText sql = database().dialect().selectRowsByIds(*m_def, m_columns, PageSize);
        m_pageQuery = database().prepare(sql.sql);
    }
    // Once the cache would pass 32,768 rows it is emptied whole before the new page goes in.
    if (m_rows.size() + PageSize > MaxCachedRows)
        m_rows.clear();
    // The statement always has PageSize placeholders, so the places not needed are filled with -1
    // and one prepared statement serves any count.
    for (int i = 0; i < PageSize; ++i)
        m_pageQuery->bindValue(i, i < missing.size() ? missing[i] : qint64(-1));
    database().exec(*m_pageQuery);
    const SqlDialect& d = database().dialect();
    while (m_pageQuery->next()) {
        QVector<QVariant> row(m_fields.size());
        for (int c = 0; c < m_fields.size(); ++c)
            row[c] = d.fromStorage(m_fields[c], m_pageQuery->value(c + 1));
        m_rows.insert(m_pageQuery->value(0).toLongLong(), row);
    }
    m_pageQuery->finish();
    for (qint64 id : std::as_const(missing))
        if (!m_rows.contains(id))
            m_rows.insert(id, QVector<QVariant>(m_fields.size())); // gone meanwhile: shows empty
}

QVector<QVariant> Table::rowValues(int row) const
{
    // A row outside the list gives id -1, which misses the cache and falls back to an empty row.
    const qint64 id = m_ids.value(row, -1);
    auto it = m_rows.constFind(id);
    if (it == m_rows.constEnd()) {
        loadPage(row / PageSize);
        it = m_rows.constFind(id);
        if (it == m_rows.constEnd())
            return QVector<QVariant>(m_fields.size());
    }
    return *it;
}

void Table::prepareNewRow(QVector<QVariant>& buffer)
{
    // A master with no current row leaves the new row's link fields as they are.
    if (!m_master || m_master->recNo() < 0)
        return;
    for (int i = 0; i < m_detailFields.size(); ++i) {
        const int c = int(m_columns.indexOf(m_def->field(m_detailFields[i])->name));
        if (c >= 0)
            buffer[c] = m_master->value(m_masterFields.value(i));
    }
}

int Table::forgetRow(int row)
{
    m_rows.remove(m_ids.value(row, -1));
    m_orderValues.remove(m_ids.value(row, -1));
    m_ids.removeAt(row);
    // Answers the row that now takes the removed one's place, or the new last row, or -1 when none
    // are left.
    return qMin(row, int(m_ids.size()) - 1);
}

int Table::doLocate(const Filter& where)
{
    // Searching within effectiveFilter keeps the match among this table's own rows. Ordering by
    // m_order makes the first answer the first match in list order.
    const SqlText sql = database().dialect().firstMatch(*m_def, effectiveFilter() && where, m_order);
    Rows q = database().run(sql);
    if (!q.next())
        return -1;
    const qint64 id = q.value(0).toLongLong();
    int row = int(m_ids.indexOf(id));
    if (row < 0) {
        // Another program added the row after this list was read.
        reread();
        row = int(m_ids.indexOf(id));
    }
    return row;
}

bool Table::locate(const Filter& where)
{
    // Any pending row is posted first. If that fails, the cursor does not move and the call
    // answers false.
    if (!postPending())
        return false;
    const int row = doLocate(where);
    return row >= 0 && moveTo(row);
}

} // namespace db
