/*
 * Opens a QueryDef by checking access to the source table and every joined table. It then has the
 * dialect build the SELECT, with a resolver for field names, and converts each read value through
 * fromStorage. doOpen keeps all rows in m_rows; scan hands them to a visitor one at a time
 * instead. doLocate searches the rows already loaded, and setDefinition reloads them when the
 * query is open.
 */
#include "Query.h"

#include "Collation.h"
#include "Database.h"
#include "DbError.h"

namespace db {

Query::Query(Database& db, QObject* parent) : DataSet(db, parent) {}

void Query::setDefinition(const QueryDef& qd)
{
    m_definition = qd;
    // An open query reloads so its rows match the new definition; a closed one stays closed until
    // opened.
    if (isActive()) {
        close();
        open();
    }
}

namespace {

// "Table.Field" is looked up in that table only. A bare name is searched in the from table first,
// then in the joins in order, and the first match wins: a "Nome" in both the from table and a join
// resolves to the from table's field.
const FieldDef* resolveIn(const Database& db, const QueryDef& qd, const QString& field)
{
    const int dot = field.indexOf(u'.');
    if (dot >= 0) {
        const TableDef* t = db.schema().table(field.left(dot));
        return t ? t->field(field.mid(dot + 1)) : nullptr;
    }
    QStringList tables{qd.from};
    for (const Join& j : qd.joins)
        tables.append(j.table);
    for (const QString& name : tables)
        if (const TableDef* t = db.schema().table(name))
            if (const FieldDef* f = t->field(field))
                return f;
    return nullptr;
}

} // namespace

const FieldDef* Query::resolve(const QString& field) const
{
    return resolveIn(database(), m_definition, field);
}

void Query::scan(Database& db, const QueryDef& qd, QVector<FieldDef>& columns, const RowVisitor& visit)
{
    // Access is checked for every table before any SQL runs, so a refusal throws before the engine
    // is touched.
    db.checkAccess(db.table(qd.from));
    for (const Join& j : qd.joins)
        db.checkAccess(db.table(j.table));
    // select() fills columns, so the caller has them before the first row is visited.
    columns.clear();
    const SqlText sql = db.dialect().select(
        qd, [&](const QString& f) { return resolveIn(db, qd, f); }, &columns);
    Rows q = db.run(sql);
    const SqlDialect& d = db.dialect();
    // One buffer is reused for every row; a visitor that keeps values must copy them before
    // returning.
    QVector<QVariant> row(columns.size());
    while (q.next()) {
        for (int c = 0; c < columns.size(); ++c)
            row[c] = d.fromStorage(columns[c], q.value(c));
        if (!visit(row))
            return;
    }
}

QStringList Query::expandedSelect() const
{
    QStringList out;
    for (const QString& item : m_definition.select) {
        // "*" expands to the from table's fields only, each qualified with that table's name;
        // joined tables' fields must be named one by one.
        if (item.trimmed() == u'*') {
            for (const FieldDef& f : database().table(m_definition.from).fields)
                out.append(m_definition.from + u'.' + f.name);
        } else {
            out.append(item);
        }
    }
    return out;
}

void Query::doOpen()
{
    database().checkAccess(database().table(m_definition.from));
    for (const Join& j : m_definition.joins)
        database().checkAccess(database().table(j.table));
    QueryDef qd = m_definition;
    qd.select = expandedSelect();
    QVector<FieldDef> columns;
    const SqlText sql = database().dialect().select(
        qd, [this](const QString& f) { return resolve(f); }, &columns);
    // Fields are set before rows are read, so each row's column positions match fields().
    setFields(columns);
    Rows q = database().run(sql);
    const SqlDialect& d = database().dialect();
    m_rows.clear();
    while (q.next()) {
        // A fresh vector is made for each row, because m_rows keeps every one.
        QVector<QVariant> row(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row[c] = d.fromStorage(columns[c], q.value(c));
        m_rows.append(row);
    }
}

void Query::doClose()
{
    m_rows.clear();
}

int Query::doLocate(const Filter& where)
{
    // Rows are in memory: only simple field conditions are understood here.
    if (where.op() != Filter::Op::Eq && where.op() != Filter::Op::StartsWith)
        throw DbError(QStringLiteral("Condição de busca não suportada."));
    const FieldDef* f = fieldDef(where.field());
    if (!f)
        DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(where.field()));
    // The column index is the FieldDef's position within fields(), so fieldDef must return a
    // pointer into that same vector.
    const int c = int(f - fields().constData());
    // If the filter holds no value, value(0) gives an invalid QVariant.
    const QVariant wanted = where.values().value(0);
    const bool folded = where.compare() == Compare::Portuguese;
    for (int row = 0; row < m_rows.size(); ++row) {
        const QVariant& v = m_rows[row][c];
        if (where.op() == Filter::Op::StartsWith) {
            const QString text = v.toString(), prefix = wanted.toString();
            // In Portuguese mode both the text and the prefix are folded before comparing.
            if (folded ? Collation::fold(text).startsWith(Collation::fold(prefix)) : text.startsWith(prefix))
                return row;
        } else if (f->isText() && folded) {
            if (Collation::comparePrimary(v.toString(), wanted.toString()) == 0)
                return row;
        } else if (compareValues(*f, Compare::Exact, v, wanted, false) == 0 && !v.isNull()) {
            return row;
        }
    }
    // No matching row gives -1.
    return -1;
}

} // namespace db
