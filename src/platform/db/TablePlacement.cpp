#include "Table.h"

#include "Database.h"
#include "SqliteStatement.h"

namespace db {

QVector<QVariant> Table::readOrderValues(qint64 id) const
{
    QStringList cols;
    for (const OrderItem& o : m_order)
        cols.append(m_def->field(o.field)->name);
    if (!m_probeQuery)
        m_probeQuery = database().prepare(database().dialect().selectOneRow(*m_def, cols).sql);
    m_probeQuery->bindValue(0, id);
    database().exec(*m_probeQuery);
    QVector<QVariant> out(m_order.size());
    if (m_probeQuery->next())
        for (int i = 0; i < m_order.size(); ++i)
            out[i] = database().dialect().fromStorage(*m_def->field(cols[i]), m_probeQuery->value(i + 1));
    m_probeQuery->finish();
    return out;
}

void Table::readOrderValues(const QVector<qint64>& ids, const Filter* filter, qint64 checked, bool* matches) const
{
    QStringList cols;
    for (const OrderItem& o : m_order)
        cols.append(m_def->field(o.field)->name);
    std::optional<QSqlQuery>* query = &m_orderBatchQuery;
    QVariantList binds;
    if (filter) {
        // Whether the written row passes the filter rides along with the first read instead of a statement of its own.
        SqlText sql = database().dialect().selectRowsByIdsMatching(*m_def, cols, placementBatch(), *filter);
        if (!m_matchingBatchQuery || sql.sql != m_matchingBatchSql) {
            m_matchingBatchQuery = database().prepare(sql.sql);
            m_matchingBatchSql = sql.sql;
        }
        query = &m_matchingBatchQuery;
        binds = std::move(sql.binds);
    } else if (!m_orderBatchQuery) {
        m_orderBatchQuery =
            database().prepare(database().dialect().selectRowsByIds(*m_def, cols, placementBatch()).sql);
    }
    for (int i = 0; i < placementBatch(); ++i)
        binds.append(i < ids.size() ? ids[i] : qint64(-1));
    if (matches)
        *matches = false;
    if (m_orderValues.size() + ids.size() > MaxCachedRows)
        m_orderValues.clear();
    const auto keep = [&](const auto& row) {
        QVector<QVariant> values(m_order.size());
        for (int i = 0; i < m_order.size(); ++i)
            values[i] = database().dialect().fromStorage(*m_def->field(cols[i]), row.value(i + 1));
        const qint64 id = row.value(0).toLongLong();
        m_orderValues.insert(id, values);
        if (matches && id == checked)
            *matches = row.value(m_order.size() + 1).toInt() != 0;
    };
    QSqlQuery& q = **query;
    if (SqliteStatement native(q); native.isValid()) {
        // A placement reads a few such batches at every save.
        for (native.run(binds); native.hasRow(); native.next())
            keep(native);
        if (native.failed())
            throw native.error();
        return;
    }
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    database().exec(q);
    while (q.next())
        keep(q);
    q.finish();
}

bool Table::knownOrderValues(qint64 id, QVector<QVariant>* values) const
{
    if (const auto it = m_orderValues.constFind(id); it != m_orderValues.constEnd()) {
        if (values)
            *values = *it;
        return true;
    }
    const auto row = m_rows.constFind(id);
    if (row == m_rows.constEnd())
        return false;
    if (values) {
        values->clear();
        for (const OrderItem& o : m_order)
            values->append(row->value(int(m_columns.indexOf(m_def->field(o.field)->name))));
    }
    return true;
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
    const quint64 mark = database().writeMark(m_def->name);
    if (m_written.id == id && m_written.mark == mark)
        m_rows.insert(id, m_written.values);
    else
        m_rows.remove(id);
    m_written = {};
    // Order values read for earlier placements still hold when nothing but this post wrote to the table since.
    if (m_orderMark != m_write.before || mark != m_write.after)
        m_orderValues.clear();
    m_orderMark = mark;
    m_orderValues.remove(id);
    if (!added)
        m_ids.removeAll(id);
    const Filter filter = effectiveFilter();
    bool checked = filter.isEmpty();
    QVector<const FieldDef*> defs;
    for (const OrderItem& o : m_order)
        defs.append(m_def->field(o.field));
    QVector<QVariant> mine;
    bool known = knownOrderValues(id, &mine);
    // Whether `other` (the row with id `otherId`) orders before the written one.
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
    // written row and whether it passes the filter.
    int lo = 0, hi = int(m_ids.size());
    while (lo < hi) {
        const int span = hi - lo;
        const int samples = qMin(span, placementBatch() - (known && checked ? 0 : 1));
        const auto nominal = [&](int s) { return lo + int((qint64(span) * (s + 1)) / samples) - 1; };
        QVector<int> at;
        QVector<qint64> unread;
        at.reserve(samples);
        for (int s = 0; s < samples; ++s) { // the last sample is always the interval's last row
            int p = nominal(s);
            if (samples < span && !knownOrderValues(m_ids[p], nullptr)) {
                // A neighbour read for an earlier placement serves as well as the evenly spread row.
                const int low = at.isEmpty() ? lo : at.last() + 1;
                const int high = s + 1 < samples ? nominal(s + 1) : hi;
                for (const int q : {p - 1, p + 1})
                    if (q >= low && q < high && knownOrderValues(m_ids[q], nullptr)) {
                        p = q;
                        break;
                    }
            }
            at.append(p);
            if (!knownOrderValues(m_ids[p], nullptr))
                unread.append(m_ids[p]);
        }
        if (!unread.isEmpty() || !known) {
            if (!known || !checked)
                unread.append(id);
            bool matches = true;
            readOrderValues(unread, checked ? nullptr : &filter, id, &matches);
            if (!checked && !matches)
                return -1;
            checked = true;
            if (!known)
                mine = m_orderValues.value(id, QVector<QVariant>(m_order.size()));
            known = true;
        }
        // The first sample not before the written row bounds it; the one before it (or lo) starts the interval.
        int next = lo, bound = hi;
        for (int s = 0; s < at.size(); ++s) {
            QVector<QVariant> other;
            knownOrderValues(m_ids[at[s]], &other);
            if (!before(m_ids[at[s]], other.isEmpty() ? QVector<QVariant>(m_order.size()) : other)) {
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
    if (!checked && !matchesFilter(id))
        return -1;
    m_ids.insert(lo, id);
    m_orderValues.insert(id, mine);
    return lo;
}

} // namespace db
