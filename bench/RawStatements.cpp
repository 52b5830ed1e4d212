/*
 * Builds the SQL texts and bound values that the raw engine runs, mirroring what the data layer
 * sends for the same operations. The engine supplies placeholders, null ordering and whether it is
 * a server. The dialect turns field values into their stored form. insert() and insertValues()
 * must agree on column order: the given fields first, then one folded copy for each sort-key
 * field, in the same field order.
 */
#include "RawStatements.h"

#include "platform/db/Collation.h"

namespace bench {

std::string RawStatements::name(const QString& identifier)
{
    // Wraps the identifier in double quotes, e.g. Nome becomes "Nome".
    return '"' + identifier.toStdString() + '"';
}

std::string RawStatements::orderBy(const db::TableDef& table, const QString& index) const
{
    // Expects `index` to name an existing index on `table` and each of its fields to exist, since
    // both lookups are dereferenced unchecked.
    const db::IndexDef* def = table.index(index);
    std::string out = " ORDER BY ";
    for (const QString& f : def->fields) {
        const db::FieldDef* field = table.field(f);
        // For a case-insensitive index, a text field sorts first by its folded column and then by
        // its own bytes, so rows equal when folded still get a fixed order.
        if (field->isText() && def->caseInsensitive)
            out += name(field->sortKeyColumn()) + m_engine.nullsFirst() + ", ";
        out += name(field->name) + m_engine.nullsFirst() + ", ";
    }
    // rowid as the last key makes the order total, so equal index values never swap between runs.
    return out + "rowid";
}

std::string RawStatements::keys(const db::TableDef& table, const std::string& where, const QString& index) const
{
    // An empty `where` drops the WHERE clause entirely, giving every row id in index order.
    return "SELECT rowid FROM " + name(table.name) + (where.empty() ? std::string() : " WHERE " + where) +
           orderBy(table, index);
}

std::string RawStatements::page(const db::TableDef& table, int ids) const
{
    std::string columns = "rowid";
    for (const db::FieldDef& f : table.fields)
        columns += ", " + name(f.name);
    // `ids` must equal the number of row ids bound. The columns are rowid and then every field in
    // definition order.
    return "SELECT " + columns + " FROM " + name(table.name) + " WHERE rowid IN (" + placeholders(m_engine, 1, ids) +
           ')';
}

std::string RawStatements::oneRow(const db::TableDef& table, const QStringList& fields) const
{
    std::string columns = "rowid";
    for (const QString& f : fields)
        columns += ", " + name(f);
    return "SELECT " + columns + " FROM " + name(table.name) + " WHERE rowid = " + m_engine.placeholder(1);
}

std::string RawStatements::insert(const db::TableDef& table, const QStringList& fields) const
{
    // The folded copies are appended after all plain fields, matching the order in which
    // insertValues() appends them.
    QStringList columns = fields;
    for (const QString& f : fields)
        if (table.field(f)->sortKey)
            columns.append(table.field(f)->sortKeyColumn());
    std::string list;
    for (const QString& c : columns)
        list += (list.empty() ? "" : ",") + name(c);
    return "INSERT INTO " + name(table.name) + " (" + list + ") VALUES (" +
           placeholders(m_engine, 1, int(columns.size())) + ')' + (m_engine.isServer() ? " RETURNING rowid" : "");
}

RawValue RawStatements::stored(const db::FieldDef& field, const QVariant& value) const
{
    const QVariant v = m_dialect.toStorage(field, value);
    // A null stored value becomes an empty RawValue, whatever the field type.
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Booleans become the text "true"/"false" on the server and 0/1 integers on the embedded
        // engine, e.g. true on SQLite binds as 1.
        return m_engine.isServer() ? RawValue(std::string(v.toBool() ? "true" : "false"))
                                   : RawValue(std::int64_t(v.toBool()));
    case QMetaType::Int:
    case QMetaType::LongLong:
        return std::int64_t(v.toLongLong());
    default:
        // Any other type (dates, decimals, text) is bound as its string form.
        return v.toString().toStdString();
    }
}

std::vector<RawValue> RawStatements::insertValues(const db::TableDef& table, const QStringList& fields,
                                                  const QVariantMap& values) const
{
    std::vector<RawValue> out;
    std::vector<RawValue> folded;
    for (const QString& f : fields) {
        const db::FieldDef& field = *table.field(f);
        // A field absent from `values` yields an invalid QVariant, which goes through stored()
        // like any other value.
        out.push_back(stored(field, values.value(f)));
        if (field.sortKey) {
            const auto* text = std::get_if<std::string>(&out.back());
            // Only a text stored value is folded; a sort-key field whose value is null or numeric
            // gets a null folded copy.
            folded.push_back(text ? RawValue(db::Collation::fold(QString::fromStdString(*text)).toStdString())
                                  : RawValue());
        }
    }
    out.insert(out.end(), folded.begin(), folded.end());
    return out;
}

std::string RawStatements::placed(const QString& dialectSql) const
{
    std::string out;
    int n = 0;
    for (const char c : dialectSql.toStdString())
        out += c == '?' ? m_engine.placeholder(++n) : std::string(1, c);
    return out;
}

QStringList RawStatements::postedFields(const db::TableDef& table)
{
    QStringList out;
    for (const db::FieldDef& f : table.fields)
        if (f.type != db::FieldType::AutoInc)
            out.append(f.name);
    return out;
}

} // namespace bench
