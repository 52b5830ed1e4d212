#include "Table.h"

#include "Database.h"
#include "DbError.h"

namespace db {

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
    for (const OrderItem& o : order)
        if (!m_def->field(o.field))
            DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(o.field));
    if (isActive())
        settle();
    m_order = order;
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
        f = f && (v.isNull() ? Filter::in(m_detailFields[i], {}) : Filter::eq(m_detailFields[i], v));
    }
    return f;
}

void Table::doOpen()
{
    database().checkAccess(*m_def);
    m_rows.clear();
    m_ids.clear();
    m_linkedKey = masterKey();
    const SqlText sql = database().dialect().selectKeys(*m_def, effectiveFilter(), m_order);
    Rows q = database().run(sql);
    while (q.next())
        m_ids.append(q.value(0).toLongLong());
}

void Table::doClose()
{
    m_ids.clear();
    m_rows.clear();
    m_pageQuery.reset();
    m_probeQuery.reset();
    m_orderBatchQuery.reset();
    m_matchQuery.reset();
    m_matchSql.clear();
}

void Table::loadPage(int page) const
{
    // The rows of the page not read yet, in one statement.
    const int start = page * PageSize;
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
        m_pageQuery->setForwardOnly(true);
    }
    if (m_rows.size() + PageSize > MaxCachedRows)
        m_rows.clear();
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

QVector<QVariant> Table::readOrderValues(qint64 id) const
{
    QStringList cols;
    for (const OrderItem& o : m_order)
        cols.append(m_def->field(o.field)->name);
    if (!m_probeQuery) {
        m_probeQuery = database().prepare(database().dialect().selectOneRow(*m_def, cols).sql);
        m_probeQuery->setForwardOnly(true);
    }
    m_probeQuery->bindValue(0, id);
    database().exec(*m_probeQuery);
    QVector<QVariant> out(m_order.size());
    if (m_probeQuery->next())
        for (int i = 0; i < m_order.size(); ++i)
            out[i] = database().dialect().fromStorage(*m_def->field(cols[i]), m_probeQuery->value(i + 1));
    m_probeQuery->finish();
    return out;
}

QHash<qint64, QVector<QVariant>> Table::readOrderValues(const QVector<qint64>& ids) const
{
    QStringList cols;
    for (const OrderItem& o : m_order)
        cols.append(m_def->field(o.field)->name);
    if (!m_orderBatchQuery) {
        m_orderBatchQuery =
            database().prepare(database().dialect().selectRowsByIds(*m_def, cols, placementBatch()).sql);
        m_orderBatchQuery->setForwardOnly(true);
    }
    for (int i = 0; i < placementBatch(); ++i)
        m_orderBatchQuery->bindValue(i, i < ids.size() ? ids[i] : qint64(-1));
    database().exec(*m_orderBatchQuery);
    QHash<qint64, QVector<QVariant>> byId;
    while (m_orderBatchQuery->next()) {
        QVector<QVariant> values(m_order.size());
        for (int i = 0; i < m_order.size(); ++i)
            values[i] = database().dialect().fromStorage(*m_def->field(cols[i]), m_orderBatchQuery->value(i + 1));
        byId.insert(m_orderBatchQuery->value(0).toLongLong(), values);
    }
    m_orderBatchQuery->finish();
    return byId;
}

int Table::placementBatch() const
{
    // In process, a search of nine-way steps reads the fewest rows; over a network, the fewest reads win.
    return database().dialect().inProcess() ? 9 : PageSize;
}

bool Table::matchesFilter(qint64 id)
{
    const Filter f = effectiveFilter();
    if (f.isEmpty())
        return true;
    SqlText sql = database().dialect().rowMatches(*m_def, f);
    if (!m_matchQuery || sql.sql != m_matchSql) {
        m_matchQuery = database().prepare(sql.sql);
        m_matchQuery->setForwardOnly(true);
        m_matchSql = sql.sql;
    }
    sql.binds[0] = id;
    for (int i = 0; i < sql.binds.size(); ++i)
        m_matchQuery->bindValue(i, sql.binds.at(i));
    database().exec(*m_matchQuery);
    const bool matches = m_matchQuery->next() && m_matchQuery->value(0).toInt() != 0;
    m_matchQuery->finish();
    return matches;
}

QVector<QVariant> Table::orderValuesAt(int row) const
{
    // A cached page answers at once; otherwise one row's order fields are cheaper than a whole page.
    if (m_rows.contains(m_ids.value(row, -1)))
        return DataSet::orderValuesAt(row);
    return readOrderValues(m_ids.value(row, -1));
}

qint64 Table::currentRowId() const
{
    return recNo() >= 0 ? m_ids.value(recNo(), -1) : -1;
}

int Table::placeWritten(qint64 id, bool added)
{
    // As the engine stored it: answered by the write itself unless something else wrote to the table since.
    if (m_written.id == id && m_written.mark == database().writeMark(m_def->name))
        m_rows.insert(id, m_written.values);
    else
        m_rows.remove(id);
    m_written = {};
    if (!added)
        m_ids.removeAll(id);
    if (!matchesFilter(id))
        return -1;
    QVector<const FieldDef*> defs;
    for (const OrderItem& o : m_order)
        defs.append(m_def->field(o.field));
    // Whether `other` (the row with id `otherId`) orders before the written one.
    QVector<QVariant> mine;
    bool known = false;
    if (const auto kept = m_rows.constFind(id); kept != m_rows.constEnd()) {
        for (const OrderItem& o : m_order)
            mine.append(kept->value(int(m_columns.indexOf(m_def->field(o.field)->name))));
        known = true;
    }
    const auto before = [&](qint64 otherId, const QVector<QVariant>& other) {
        int cmp = 0;
        for (int i = 0; i < m_order.size() && cmp == 0; ++i) {
            cmp = compareValues(*defs[i], m_order[i].compare, other.value(i), mine.value(i), false);
            if (m_order[i].descending)
                cmp = -cmp;
        }
        return cmp == 0 ? otherId < id : cmp < 0;
    };
    // A search that reads a batch of evenly spread rows at a time: on a server each read is a round trip, so a list
    // of tens of thousands is placed in three reads instead of a probe per halving. The first read also brings the
    // written row and the last one (new rows in key order land at the end).
    int lo = 0, hi = int(m_ids.size());
    bool first = true;
    while (lo < hi) {
        const int span = hi - lo;
        const int samples = qMin(span, placementBatch() - (first && !known ? 1 : 0));
        QVector<int> at;
        at.reserve(samples);
        for (int s = 0; s < samples; ++s) // the last sample is always the interval's last row
            at.append(lo + int((qint64(span) * (s + 1)) / samples) - 1);
        QVector<qint64> ids;
        for (int i : at)
            ids.append(m_ids[i]);
        if (first && !known)
            ids.append(id);
        const QHash<qint64, QVector<QVariant>> values = readOrderValues(ids);
        if (first && !known)
            mine = values.value(id, QVector<QVariant>(m_order.size()));
        first = false;
        // The first sample not before the written row bounds it; the one before it (or lo) starts the interval.
        int next = lo, bound = hi;
        for (int s = 0; s < at.size(); ++s) {
            if (!before(m_ids[at[s]], values.value(m_ids[at[s]], QVector<QVariant>(m_order.size())))) {
                bound = at[s];
                break;
            }
            next = at[s] + 1;
        }
        if (samples == span) { // every row of the interval was read: the place is known
            lo = next;
            break;
        }
        lo = next;
        hi = bound;
    }
    m_ids.insert(lo, id);
    return lo;
}

void Table::prepareNewRow(QVector<QVariant>& buffer)
{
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
    m_ids.removeAt(row);
    return qMin(row, int(m_ids.size()) - 1);
}

int Table::doLocate(const Filter& where)
{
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
    if (!postPending())
        return false;
    const int row = doLocate(where);
    return row >= 0 && moveTo(row);
}

} // namespace db
