#include "DbError.h"
#include "SqlDialect.h"

// Set-based writes: the engine works every row out in one statement instead of a round trip per row.
namespace db {

QString SqlDialect::derived(const Derived& value, const FieldResolver& resolve, SqlText& out) const
{
    const QString col = column(value.field, resolve);
    switch (value.kind) {
    case Derived::Kind::Field:
        return col;
    case Derived::Kind::Text:
        return QStringLiteral("CAST(%1 AS TEXT)").arg(col);
    case Derived::Kind::MonthDay:
        return monthDayText(col);
    case Derived::Kind::WholeYears: {
        if (!value.day.isValid())
            throw DbError(QStringLiteral("Data inválida para o cálculo de anos."));
        // yyyymmdd minus yyyymmdd, in ten thousands: the years whose anniversary has been reached.
        const qlonglong day = value.day.year() * 10000LL + value.day.month() * 100 + value.day.day();
        const QString years = QStringLiteral("((CAST(? AS INTEGER) - %1) / 10000)").arg(dateNumber(col));
        out.binds << day << day;
        return QStringLiteral("CASE WHEN %1 >= %2 THEN %1 END").arg(years).arg(value.atLeast);
    }
    }
    throw DbError(QStringLiteral("Valor derivado inválido."));
}

SqlText SqlDialect::mergeRows(const TableDef& target, const TableDef& source, const DerivedColumns& columns,
                              const Filter& where) const
{
    SqlText out{{}, {}, target.name};
    const FieldResolver targetFields = tableResolver(target);
    const FieldResolver sourceFields = tableResolver(source);
    QStringList names, values, updates;
    for (const auto& [field, value] : columns) {
        const FieldDef* def = nullptr;
        const QString name = column(field, targetFields, &def);
        // The folded copy would have to be worked out by the engine as well; no caller needs it yet.
        if (def->sortKey)
            throw DbError(QStringLiteral("O campo %1.%2 não pode ser gravado em conjunto.").arg(target.name, field));
        names.append(name);
        values.append(derived(value, sourceFields, out));
        if (!target.primaryKey.contains(def->name, Qt::CaseInsensitive))
            updates.append(name + QStringLiteral(" = excluded.") + name);
    }
    QStringList keys;
    for (const QString& k : target.primaryKey) {
        if (!names.contains(ident(k)))
            throw DbError(QStringLiteral("A chave %1.%2 precisa ser gravada.").arg(target.name, k));
        keys.append(ident(k));
    }
    // The WHERE is always written: without it SQLite would read ON CONFLICT as part of the join.
    out.sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE ")
                  .arg(ident(target.name), names.join(u','), values.join(QStringLiteral(", ")), ident(source.name));
    condition(where, sourceFields, out);
    out.sql += QStringLiteral(" ON CONFLICT (%1) DO ").arg(keys.join(u','));
    out.sql += updates.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + updates.join(u',');
    return out;
}

SqlText SqlDialect::updateDerived(const TableDef& table, const DerivedColumns& columns, const Filter& where) const
{
    SqlText out{{}, {}, table.name};
    const FieldResolver fields = tableResolver(table);
    QStringList sets;
    for (const auto& [field, value] : columns) {
        const FieldDef* def = nullptr;
        const QString name = column(field, fields, &def);
        if (def->sortKey)
            throw DbError(QStringLiteral("O campo %1.%2 não pode ser gravado em conjunto.").arg(table.name, field));
        sets.append(name + QStringLiteral(" = ") + derived(value, fields, out));
    }
    out.sql = QStringLiteral("UPDATE ") + ident(table.name) + QStringLiteral(" SET ") + sets.join(u',');
    if (!where.isEmpty()) {
        out.sql += QStringLiteral(" WHERE ");
        condition(where, fields, out);
    }
    return out;
}

} // namespace db
