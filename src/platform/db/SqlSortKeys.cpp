/*
 * Builds the stored folded copies of text fields that carry a sort key: their column names, their
 * values on each write, their place in indexes and in CREATE TABLE, and the statements that add
 * one to an existing table. The program writes the value with Collation::fold, while the engine
 * works it out with the dialect's foldFunction, so both must agree.
 */
#include "Collation.h"
#include "DbError.h"
#include "SqlDialect.h"

#include <QVarLengthArray>

// The Portuguese order lives in stored folded copies of the indexed text fields, written with every write.
namespace db {

QString SqlDialect::sortKeyColumn(const QString& field, const FieldDef& def) const
{
    // A qualifier is kept in front of the copy's name: field "TbCad.Nome" gives "TbCad." followed
    // by the copy's name.
    const int dot = field.lastIndexOf(u'.');
    return ident(dot < 0 ? def.sortKeyColumn() : field.left(dot + 1) + def.sortKeyColumn());
}

QString SqlDialect::foldedColumn(const QString& field, const FieldDef& def, bool useSortKey) const
{
    // Without a stored copy, or when the caller declines it, the field is folded in the statement
    // itself.
    if (def.sortKey && useSortKey)
        return sortKeyColumn(field, def);
    const int dot = field.lastIndexOf(u'.');
    return foldFunction() + u'(' + ident(dot < 0 ? def.name : field.left(dot + 1) + def.name) + u')';
}

bool SqlDialect::isSortKeyColumn(const TableDef& table, const QString& name) const
{
    for (const FieldDef& f : table.fields)
        if (f.sortKey && f.sortKeyColumn().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void SqlDialect::appendSortKeys(const TableDef& table, QStringList& columns, QVariantList& storedValues) const
{
    // Few fields have a folded copy: looking each column up among those is what a save of a wide row can afford.
    QVarLengthArray<const FieldDef*, 16> folded;
    for (const FieldDef& f : table.fields)
        if (f.sortKey)
            folded.append(&f);
    if (folded.isEmpty())
        return;
    // Only the columns given on entry are looked at; the copies appended in this loop lie beyond
    // `given` and are never matched.
    const qsizetype given = columns.size();
    for (qsizetype i = 0; i < given; ++i) {
        const FieldDef* f = nullptr;
        for (const FieldDef* candidate : folded)
            if (candidate->name.compare(columns.at(i), Qt::CaseInsensitive) == 0) {
                f = candidate;
                break;
            }
        if (!f)
            continue;
        // A value missing from storedValues reads as null, and a null is written as a null copy
        // rather than folded.
        const QVariant v = storedValues.value(i);
        columns.append(f->sortKeyColumn());
        storedValues.append(v.isNull() ? QVariant() : QVariant(Collation::fold(v.toString())));
    }
}

QString SqlDialect::createIndex(const TableDef& table, const IndexDef& index) const
{
    QStringList cols;
    for (const QString& name : index.fields) {
        const FieldDef* f = table.field(name);
        if (!f)
            DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(name));
        // A case-insensitive index sorts first by the folded copy, then by the field itself, so
        // values that fold alike still keep a fixed order.
        if (index.caseInsensitive && f->sortKey)
            cols.append(ident(f->sortKeyColumn()) + nullsOrder(false));
        cols.append(ident(f->name) + nullsOrder(false));
    }
    // Every order ends on the row id; one engine keeps it in each index by itself.
    if (!rowIdInEveryIndex())
        cols.append(rowIdColumn());
    return QStringLiteral("CREATE INDEX ") + ident(table.storedIndexName(index)) + QStringLiteral(" ON ") +
           ident(table.name) + QStringLiteral(" (") + cols.join(u',') + u')';
}

QString SqlDialect::tableStatement(const TableDef& table, QStringList columns, bool keyClause) const
{
    for (const FieldDef& f : table.fields)
        if (f.type == FieldType::AutoInc && !table.hasAutoIncKey()) // only a key can be numbered by the engine
            throw DbError(
                QStringLiteral("O campo autoincremento %1.%2 precisa ser a chave da tabela.").arg(table.name, f.name));
    // Each copy's column takes textType(0), text of any length, and comes after the field columns
    // and before the key clause.
    for (const FieldDef& f : table.fields)
        if (f.sortKey)
            columns.append(ident(f.sortKeyColumn()) + u' ' + textType(0));
    if (keyClause && !table.primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& k : table.primaryKey)
            keys.append(ident(k));
        columns.append(QStringLiteral("PRIMARY KEY (") + keys.join(u',') + u')');
    }
    return QStringLiteral("CREATE TABLE ") + ident(table.name) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + u')';
}

QStringList SqlDialect::addSortKey(const TableDef& table, const FieldDef& field) const
{
    // The column must exist before the UPDATE fills it, with no condition, for every row with the
    // engine's fold of the field, so the two statements must run in this order.
    return {QStringLiteral("ALTER TABLE ") + ident(table.name) + QStringLiteral(" ADD COLUMN ") +
                ident(field.sortKeyColumn()) + u' ' + textType(0),
            QStringLiteral("UPDATE ") + ident(table.name) + QStringLiteral(" SET ") + ident(field.sortKeyColumn()) +
                QStringLiteral(" = ") + foldFunction() + u'(' + ident(field.name) + u')'};
}

} // namespace db
