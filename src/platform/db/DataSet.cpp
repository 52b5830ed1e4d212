/*
 * Implements the row-cursor logic shared by tables and queries. Subclasses supply the rows through
 * doOpen, rowCount, rowValues and identity lookups. This base keeps the current position, the bof
 * and eof flags, the edit buffer with its modified marks, the hook lists and a cache of lookup
 * results. Moves and re-reads first call postPending, which saves the details' pending rows, then
 * this set's own, and refuses the move when a save is abandoned.
 */
#include "DataSet.h"

#include "Collation.h"
#include "Database.h"
#include "DbError.h"
#include "DisplayFormat.h"

#include <QDateTime>

#include <algorithm>

namespace db {

DataSet::DataSet(Database& db, QObject* parent) : QObject(parent), m_db(db) {}

DataSet::~DataSet() = default;

void DataSet::open()
{
    if (isActive())
        return;
    m_lookupCache.clear();
    doOpen();
    setState(State::Browse);
    // Resetting to -1 before the silent setPosition lets the scroll hooks and scrolled run once,
    // explicitly, after rowsReset. bof starts true, and eof is true only on an empty set.
    m_pos = -1;
    setPosition(rowCount() > 0 ? 0 : -1, false);
    m_bof = true;
    m_eof = rowCount() == 0;
    Q_EMIT rowsReset();
    runHooks(m_afterScroll);
    Q_EMIT scrolled();
}

void DataSet::close()
{
    if (!isActive())
        return;
    doClose();
    m_pos = -1;
    m_bof = m_eof = true;
    m_buffer.clear();
    setState(State::Inactive);
    Q_EMIT rowsReset();
}

void DataSet::refresh()
{
    if (!isActive())
        return;
    settle();
    reread();
}

void DataSet::reread()
{
    if (!isActive())
        return;
    // The identity is taken before doClose, while the old rows can still be read. When that row is
    // gone, the old index is kept and clamped: on row 7 of 8 with that row deleted, 7 rows remain
    // and position 6 becomes current.
    const qint64 id = m_pos >= 0 ? rowIdentity(m_pos) : -1;
    m_lookupCache.clear();
    doClose();
    doOpen();
    const int found = id >= 0 ? positionOfIdentity(id) : -1;
    if (found >= 0)
        m_pos = found;
    rowsChanged();
}

void DataSet::rereadAfterRollback() noexcept
{
    // Runs while a rollback unwinds: a failure here leaves the list as it was rather than ending the program.
    try {
        if (!isEditing())
            reread();
    } catch (...) {
    }
}

int DataSet::recordCount() const
{
    return isActive() ? rowCount() : 0;
}

void DataSet::setPosition(int row, bool notify)
{
    const int count = rowCount();
    // Clamps into range: with 5 rows, 9 becomes 4 and -3 becomes 0; with no rows, -1. Hooks and
    // scrolled fire only when notify is set and the position really changed.
    if (count == 0)
        row = -1;
    else
        row = qBound(0, row, count - 1);
    const bool moved = row != m_pos;
    m_pos = row;
    if (notify && moved) {
        runHooks(m_afterScroll);
        Q_EMIT scrolled();
    }
}

void DataSet::rowsChanged()
{
    m_bof = m_eof = rowCount() == 0;
    const int old = m_pos;
    m_pos = -1;
    // A set that had no current row lands on its first one, and notification follows whether or
    // not the position moved.
    setPosition(old < 0 ? 0 : old, false);
    Q_EMIT rowsReset();
    runHooks(m_afterScroll);
    Q_EMIT scrolled();
}

void DataSet::addDetail(DataSet* detail)
{
    // Details already destroyed leave null pointers, which are pruned here; adding the same detail
    // twice keeps one entry.
    m_details.removeAll(QPointer<DataSet>());
    if (!m_details.contains(detail))
        m_details.append(detail);
}

// A move first saves the pending rows; when a hook abandoned the save, the move is abandoned too, so the
// change stays pending on the row it was made on.
bool DataSet::postPending()
{
    // Details first: their pending rows belong to the master's current row.
    for (const QPointer<DataSet>& d : std::as_const(m_details))
        if (d && !d->postPending())
            return false;
    return !isEditing() || post();
}

void DataSet::settle()
{
    if (!postPending())
        throw Abort();
}

void DataSet::first()
{
    if (!postPending())
        return;
    setPosition(0);
    m_bof = true;
    m_eof = rowCount() == 0;
}

void DataSet::last()
{
    if (!postPending())
        return;
    setPosition(rowCount() - 1);
    m_eof = true;
    m_bof = rowCount() == 0;
}

void DataSet::next()
{
    if (!postPending())
        return;
    m_bof = false;
    // At the last row the position stays and only eof is set: with 3 rows, next on row 2 leaves it
    // on row 2 with eof true, so a loop calling next until eof visits each row once.
    if (m_pos + 1 >= rowCount()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    setPosition(m_pos + 1);
}

void DataSet::prior()
{
    if (!postPending())
        return;
    m_eof = false;
    // This mirrors next: on row 0 only bof is set.
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    setPosition(m_pos - 1);
}

bool DataSet::moveTo(int row)
{
    // The range is checked before saving, so a refused index leaves a pending row untouched.
    if (row < 0 || row >= rowCount())
        return false;
    if (!postPending())
        return false;
    m_bof = m_eof = false;
    setPosition(row);
    return true;
}

void DataSet::setFields(QVector<FieldDef> fields)
{
    m_fields = std::move(fields);
    m_fieldByName.clear();
    for (int i = int(m_fields.size()) - 1; i >= 0; --i) // the first of equal names wins, as in the search below
        m_fieldByName.insert(m_fields[i].name, i);
}

int DataSet::fieldIndex(const QString& name) const
{
    // Every control asks by name whenever the row changes: most ask with the field's own spelling.
    if (const auto it = m_fieldByName.constFind(name); it != m_fieldByName.constEnd())
        return *it;
    // When the exact spelling misses, names are compared ignoring case, so "nome" finds Nome.
    // After that the part following the last dot is tried, so "TbCad.nome" resolves to Nome too.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // A query's column carries the field's own name: a query ordered by "TbCad.Nome" searches its "Nome".
    const int dot = int(name.lastIndexOf(u'.'));
    return dot < 0 ? -1 : fieldIndex(name.mid(dot + 1));
}

const LookupDef* DataSet::lookupDef(const QString& name) const
{
    for (const LookupDef& l : m_lookups)
        if (l.name.compare(name, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const FieldDef& f : m_fields)
        out.append(f.name);
    for (const LookupDef& l : m_lookups)
        out.append(l.name);
    return out;
}

bool DataSet::hasField(const QString& name) const
{
    return fieldIndex(name) >= 0 || lookupDef(name);
}

const FieldDef* DataSet::fieldDef(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &m_fields[i];
}

void DataSet::addLookup(const LookupDef& lookup)
{
    m_lookups.append(lookup);
    // Cached results are keyed by the lower-cased lookup name, matching the case-insensitive
    // lookupDef. A lookup added under a name already cached starts with no stale results.
    m_lookupCache.remove(lookup.name.toLower());
}

void DataSet::addLookup(const QString& name, const QString& keyField, const QString& table, const QString& lookupKey,
                        const QString& resultField)
{
    addLookup(LookupDef{name, {keyField}, table, {lookupKey}, resultField});
}

QVariant DataSet::lookupValue(const LookupDef& l, const std::function<QVariant(const QString&)>& source) const
{
    QVariantList keys;
    QString cacheKey;
    for (const QString& k : l.keyFields) {
        const QVariant v = source(k);
        // Any null key field gives a null result, with no query and no cache entry.
        if (v.isNull())
            return QVariant();
        keys.append(v);
        // Key texts are joined with a separator character, so the keys 1,23 and 12,3 make
        // different cache keys.
        cacheKey += v.toString() + u'\x1f';
    }
    QHash<QString, QVariant>& cache = m_lookupCache[l.name.toLower()];
    const auto hit = cache.constFind(cacheKey);
    if (hit != cache.constEnd())
        return *hit;
    const TableDef& t = m_db.table(l.table);
    m_db.checkAccess(t);
    const FieldDef* rf = t.field(l.resultField);
    if (!rf)
        DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(l.resultField));
    SqlText sql = m_db.dialect().lookup(t, l.lookupKeys, l.resultField);
    for (int i = 0; i < keys.size(); ++i) {
        const FieldDef* kf = t.field(l.lookupKeys.value(i));
        if (!kf)
            DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(l.lookupKeys.value(i)));
        sql.binds.append(m_db.dialect().toStorage(*kf, keys[i]));
    }
    Rows q = m_db.run(sql);
    // No matching row gives null, and that null is cached too, so a missing row is not queried
    // again until the cache is cleared.
    const QVariant result = q.next() ? m_db.dialect().fromStorage(*rf, q.value(0)) : QVariant();
    cache.insert(cacheKey, result);
    return result;
}

QVariant DataSet::value(const QString& field) const
{
    const int i = fieldIndex(field);
    if (i >= 0) {
        // While editing or inserting, values come from the buffer whatever the position. Lookups
        // below resolve through value, so they follow the pending keys.
        if (isEditing())
            return m_buffer.value(i);
        if (m_pos < 0)
            return QVariant();
        return rowValues(m_pos).value(i);
    }
    if (const LookupDef* l = lookupDef(field))
        return lookupValue(*l, [this](const QString& f) { return value(f); });
    DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(field));
}

QVariant DataSet::valueAt(int row, const QString& field) const
{
    // Only a row being edited shows its pending values; a row being added is not among the rows yet.
    if (row == m_pos && m_state == State::Edit)
        return value(field);
    if (row < 0 || row >= recordCount())
        return QVariant();
    const int i = fieldIndex(field);
    if (i >= 0)
        return rowValues(row).value(i);
    if (const LookupDef* l = lookupDef(field))
        return lookupValue(*l, [this, row](const QString& f) { return valueAt(row, f); });
    DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(field));
}

QString DataSet::asString(const QString& field) const
{
    const QVariant v = value(field);
    // Booleans read "True" or "False" here; QVariant's own text for them would be lower case.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

bool DataSet::isNull(const QString& field) const
{
    return value(field).isNull();
}

QString DataSet::formatted(const QString& field, const QVariant& v) const
{
    const int i = fieldIndex(field);
    // Lookup fields have no FieldDef, so they are shown with no display format.
    return displayValue(v, i >= 0 ? m_fields[i].displayFormat : QString());
}

QString DataSet::displayText(const QString& field) const
{
    return formatted(field, value(field));
}
QString DataSet::displayTextAt(int row, const QString& field) const
{
    return formatted(field, valueAt(row, field));
}

void DataSet::setValue(const QString& field, const QVariant& v)
{
    const int i = fieldIndex(field);
    if (i < 0)
        DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(field));
    if (!isEditing())
        throw DbError(QStringLiteral("O registro não está em edição."));
    // Normalise through the stored form so a pending row reads back exactly as it will be saved.
    const QVariant stored = m_db.dialect().toStorage(m_fields[i], v);
    const QVariant normal = m_db.dialect().fromStorage(m_fields[i], stored);
    // Nullness is compared as well, so a move between null and a non-null value that compares
    // equal still counts as a change.
    if (m_buffer[i] == normal && m_buffer[i].isNull() == normal.isNull())
        return;
    m_buffer[i] = normal;
    m_modified[i] = true;
    Q_EMIT fieldChanged(m_fields[i].name);
    // Its lookups changed with it: a box showing a city's state follows the city chosen. The names are taken
    // first, as a slot may add lookups.
    QStringList lookups;
    for (const LookupDef& l : std::as_const(m_lookups))
        if (l.keyFields.contains(m_fields[i].name, Qt::CaseInsensitive))
            lookups.append(l.name);
    for (const QString& name : std::as_const(lookups))
        Q_EMIT fieldChanged(name);
}

void DataSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    Q_EMIT stateChanged(s);
}

void DataSet::addHook(HookList& list, const QObject* context, Hook h)
{
    // bound is kept apart from the QPointer because a destroyed context and no context both read
    // as null. Only bound hooks with a null context are dropped.
    list.push_back(HookEntry{std::move(h), context, context != nullptr});
}

void DataSet::runHooks(HookList& hooks)
{
    const auto dead = [](const HookEntry& e) { return e.bound && !e.context; };
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), dead), hooks.end());
    // A copy: a hook may add hooks, and one whose context dies meanwhile is skipped.
    const HookList run = hooks;
    for (const HookEntry& e : run)
        if (!dead(e))
            e.hook(*this);
}

} // namespace db
