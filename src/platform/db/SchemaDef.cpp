/*
 * Declares tables through chained TableBuilder calls that fill one TableDef. Each field adder
 * appends a field, and the presentation setters change whichever field was appended last, so they
 * must follow it. build() returns a copy in which the text fields named by case-insensitive
 * indexes get a sort key. TableDef and SchemaDef look things up by name with case ignored and hand
 * back pointers into their own vectors.
 */
#include "SchemaDef.h"

#include <algorithm>

namespace db {

const FieldDef* TableDef::field(const QString& fieldName) const
{
    // Returns the first match; the pointer lives in `fields` and goes stale if that vector
    // changes.
    for (const FieldDef& f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexDef* TableDef::index(const QString& indexName) const
{
    for (const IndexDef& i : indexes)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

bool TableDef::hasAutoIncKey() const
{
    // Only a one-field key counts, so a two-field key with an AutoInc part, or a key naming an
    // undeclared field, gives false.
    if (primaryKey.size() != 1)
        return false;
    const FieldDef* f = field(primaryKey.first());
    return f && f->type == FieldType::AutoInc;
}

QString TableDef::storedIndexName(const QString& table, const QString& logicalName)
{
    return table + QStringLiteral("__") + logicalName;
}

TableBuilder::TableBuilder(const QString& name, const QString& file)
{
    m_def.name = name;
    // TableBuilder("TbX") gets file "TbX.DB"; a given file name is kept as written.
    m_def.file = file.isEmpty() ? name + QStringLiteral(".DB") : file;
}

TableBuilder& TableBuilder::role(const QString& text)
{
    m_def.role = text;
    return *this;
}

TableBuilder& TableBuilder::step(int rebuildStep, const QString& progressCaption)
{
    m_def.rebuildStep = rebuildStep;
    m_def.progressCaption = progressCaption;
    return *this;
}

TableBuilder& TableBuilder::key(std::initializer_list<QString> fields)
{
    // Replaces any earlier key instead of adding to it.
    m_def.primaryKey = QStringList(fields);
    return *this;
}

TableBuilder& TableBuilder::password()
{
    m_def.passwordProtected = true;
    return *this;
}

TableBuilder& TableBuilder::add(const QString& field, FieldType type, int length, bool required)
{
    FieldDef def;
    def.name = field;
    def.type = type;
    def.length = length;
    def.required = required;
    m_def.fields.append(def);
    return *this;
}

FieldDef& TableBuilder::last()
{
    // With no field declared yet this fails the assertion in debug builds.
    Q_ASSERT(!m_def.fields.isEmpty());
    return m_def.fields.last();
}

TableBuilder& TableBuilder::mask(const QString& editMask)
{
    last().editMask = editMask;
    return *this;
}

TableBuilder& TableBuilder::format(const QString& displayFormat)
{
    last().displayFormat = displayFormat;
    return *this;
}

TableBuilder& TableBuilder::label(const QString& displayLabel)
{
    last().displayLabel = displayLabel;
    return *this;
}

TableBuilder& TableBuilder::upper()
{
    last().letterCase = LetterCase::Upper;
    return *this;
}

TableBuilder& TableBuilder::lower()
{
    last().letterCase = LetterCase::Lower;
    return *this;
}

TableBuilder& TableBuilder::readOnly()
{
    last().readOnly = true;
    return *this;
}

TableBuilder& TableBuilder::autoInc(const QString& field)
{
    return add(field, FieldType::AutoInc, 0, true);
}
TableBuilder& TableBuilder::integer(const QString& f, bool r)
{
    return add(f, FieldType::Integer, 0, r);
}
TableBuilder& TableBuilder::smallInt(const QString& f, bool r)
{
    return add(f, FieldType::SmallInt, 0, r);
}
TableBuilder& TableBuilder::floating(const QString& f, bool r)
{
    return add(f, FieldType::Float, 0, r);
}
TableBuilder& TableBuilder::text(const QString& f, int length, bool r)
{
    // A length of zero or less falls back to 20: text("Obs", 0) stores length 20.
    return add(f, FieldType::Text, length > 0 ? length : 20, r);
}
TableBuilder& TableBuilder::date(const QString& f, bool r)
{
    return add(f, FieldType::Date, 0, r);
}
TableBuilder& TableBuilder::time(const QString& f, bool r)
{
    return add(f, FieldType::Time, 0, r);
}
TableBuilder& TableBuilder::dateTime(const QString& f, bool r)
{
    return add(f, FieldType::DateTime, 0, r);
}
TableBuilder& TableBuilder::logical(const QString& f, bool r)
{
    return add(f, FieldType::Logical, 0, r);
}
TableBuilder& TableBuilder::memo(const QString& f, bool r)
{
    return add(f, FieldType::Memo, 0, r);
}
TableBuilder& TableBuilder::picture(const QString& f)
{
    return add(f, FieldType::Picture, 0, false);
}

TableBuilder& TableBuilder::index(const QString& name, std::initializer_list<QString> fields)
{
    // Every index declared here is case-insensitive, which is what makes build() give its text
    // fields a sort key.
    m_def.indexes.append(IndexDef{name, QStringList(fields), true});
    return *this;
}

TableDef TableBuilder::build() const
{
    // Each text or memo field an index names (case ignored) gets sortKey; other types, and names
    // no field matches, are passed over. index("Is_Nome", {"Nome", "Registro"}) with Nome text and
    // Registro AutoInc marks only Nome.
    TableDef def = m_def;
    for (const IndexDef& index : def.indexes)
        for (const QString& name : index.fields)
            for (FieldDef& f : def.fields)
                if (index.caseInsensitive && f.isText() && f.name.compare(name, Qt::CaseInsensitive) == 0)
                    f.sortKey = true;
    return def;
}

const TableDef* SchemaDef::table(const QString& name) const
{
    for (const TableDef& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QVector<const TableDef*> SchemaDef::rebuildOrder() const
{
    QVector<const TableDef*> out;
    // A step of 0 or below leaves the table out; stable_sort keeps declaration order among tables
    // sharing a step.
    for (const TableDef& t : tables)
        if (t.rebuildStep > 0)
            out.append(&t);
    std::stable_sort(out.begin(), out.end(),
                     [](const TableDef* a, const TableDef* b) { return a->rebuildStep < b->rebuildStep; });
    return out;
}

} // namespace db
