/*
 * Builds SQL text with its bound values (SqlText) from table declarations and Filter trees. Names
 * are checked and quoted by ident, and field names go through a FieldResolver to their declared
 * spelling. condition renders a filter recursively, appending each value to binds in the same
 * order as its placeholder, so every builder that adds text after a condition must add binds after
 * it too. Engine-specific pieces such as the row id column, the position function and the folded
 * column come from other members of the dialect.
 */
#include "SqlDialect.h"

#include "Collation.h"
#include "DbError.h"

#include <QRegularExpression>

namespace db {

namespace {

// Three gives "?,?,?"; zero gives an empty string.
QString placeholders(int n)
{
    QString s;
    s.reserve(n * 2);
    for (int i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

} // namespace

bool SqlDialect::isIdentifier(const QString& name)
{
    // ASCII letters, digits and underscores, not starting with a digit: "Nome_2" passes, while
    // "2Nome" and "Nome Completo" do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool SqlDialect::isQualifiedIdentifier(const QString& name)
{
    // One optional qualifier: "public.TbCad" passes, "a.b.c" does not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}

QString SqlDialect::ident(const QString& name) const
{
    if (!isQualifiedIdentifier(name))
        throw DbError(QStringLiteral("Nome inválido: %1").arg(name));
    // Each part is quoted on its own, so public.TbCad becomes "public"."TbCad"; validating first
    // means no name brings a quote character into the text.
    QStringList parts = name.split(u'.');
    for (QString& p : parts)
        p = u'"' + p + u'"';
    return parts.join(u'.');
}

FieldResolver SqlDialect::tableResolver(const TableDef& table) const
{
    // Captures table by reference, so the resolver must not outlive that TableDef. A qualified
    // name must name this table, case ignored: on TbCad, "tbcad.Nome" resolves and "TbX.Nome"
    // gives null.
    return [&table](const QString& f) -> const FieldDef* {
        const int dot = f.indexOf(u'.');
        if (dot >= 0) {
            if (f.left(dot).compare(table.name, Qt::CaseInsensitive) != 0)
                return nullptr;
            return table.field(f.mid(dot + 1));
        }
        return table.field(f);
    };
}

QString SqlDialect::column(const QString& field, const FieldResolver& resolve, const FieldDef** def) const
{
    // A null resolver is treated like an unknown name.
    const FieldDef* fd = resolve ? resolve(field) : nullptr;
    if (!fd)
        DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(field));
    if (def)
        *def = fd;
    // The declared spelling: one engine ignores the case of names, the other does not.
    const int dot = field.lastIndexOf(u'.');
    // The qualifier stays as typed and only the field part takes the declared spelling:
    // "tbcad.nome" with Nome declared gives "tbcad"."Nome".
    return ident(dot < 0 ? fd->name : field.left(dot + 1) + fd->name);
}

void SqlDialect::condition(const Filter& f, const FieldResolver& resolve, SqlText& out) const
{
    using Op = Filter::Op;
    const auto bindValue = [&](const FieldDef* fd, const QVariant& v) { out.binds.append(toStorage(*fd, v)); };
    const FieldDef* fd = nullptr;
    switch (f.op()) {
    case Op::None:
        // The empty filter still yields a valid condition, since some callers always write WHERE.
        out.sql += QStringLiteral("1=1");
        return;
    case Op::And:
    case Op::Or: {
        // Parentheses around each group keep nesting intact: And(a, Or(b, c)) gives "(a AND (b OR
        // c))".
        out.sql += u'(';
        bool firstChild = true;
        for (const Filter& c : f.children()) {
            if (!firstChild)
                out.sql += f.op() == Op::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            firstChild = false;
            condition(c, resolve, out);
        }
        out.sql += u')';
        return;
    }
    case Op::Not:
        out.sql += QStringLiteral("NOT (");
        // Only the first child is negated.
        condition(f.children().first(), resolve, out);
        out.sql += u')';
        return;
    default:
        break;
    }

    const QString col = column(f.field(), resolve, &fd);
    // Compared the Portuguese way means compared once case and accents are set aside, for ranges as for
    // equality: "Ana" is not before "ana". (The byte tie-break of the order is for ordering only.) The typed text
    // is folded here, the stored one by its sort key or the engine's fold function.
    const bool folded = fd->isText() && f.compare() == Compare::Portuguese;
    // With Portuguese comparison on text, the compared side is the folded column and bindCompared
    // folds the typed value to match; other types compare the column as stored.
    const QString lhs = folded ? foldedColumn(f.field(), *fd) : col;
    const auto bindCompared = [&](const QVariant& v) {
        const QVariant stored = toStorage(*fd, v);
        // A null value is bound as null, never folded.
        out.binds.append(folded && !stored.isNull() ? QVariant(Collation::fold(stored.toString())) : stored);
    };
    // Indexed by the operator's enum value, so Eq through Ge must stay values 1 to 6 in this
    // order.
    static const char* const ops[] = {"", "=", "<>", "<", "<=", ">", ">="};
    switch (f.op()) {
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge:
        // An empty text is stored as never set, so equal to it means null.
        if ((f.op() == Op::Eq || f.op() == Op::Ne) && toStorage(*fd, f.values().first()).isNull()) {
            out.sql += col + (f.op() == Op::Eq ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
            return;
        }
        out.sql += lhs + u' ' + QLatin1String(ops[int(f.op())]) + QStringLiteral(" ?");
        bindCompared(f.values().first());
        return;
    case Op::Between:
        // Both ends go through bindCompared and are folded like the column.
        out.sql += lhs + QStringLiteral(" BETWEEN ? AND ?");
        bindCompared(f.values().at(0));
        bindCompared(f.values().at(1));
        return;
    case Op::In:
        // An empty list becomes a condition no row meets, since "IN ()" is not valid SQL.
        if (f.values().isEmpty()) {
            out.sql += QStringLiteral("1=0");
            return;
        }
        // The list compares the stored column with unfolded values, whatever the filter's
        // comparison.
        out.sql += col + QStringLiteral(" IN (") + placeholders(int(f.values().size())) + u')';
        for (const QVariant& v : f.values())
            bindValue(fd, v);
        return;
    case Op::IsNull:
        out.sql += col + QStringLiteral(" IS NULL");
        return;
    case Op::NotNull:
        out.sql += col + QStringLiteral(" IS NOT NULL");
        return;
    case Op::StartsWith:
    case Op::Contains: {
        // A plain position search, not LIKE: the user's % and _ stay literal, and an exact search keeps the
        // case of every letter (LIKE ignores it for ASCII).
        const QString text = f.values().first().toString();
        const QString needle = folded ? Collation::fold(text) : text;
        // On a stored sort key (byte order on every engine) the prefix is also a range, which an index can seek:
        // a keystroke in a search box must not scan the register.
        const bool seek = f.op() == Op::StartsWith && folded && fd->sortKey && !needle.isEmpty();
        if (seek) {
            // The upper bound is the needle followed by the highest code point, so folded texts
            // starting with "ana" fall in ["ana", "ana"+U+10FFFF). The position test still follows
            // as the exact check.
            out.sql += u'(' + lhs + QStringLiteral(" >= ? AND ") + lhs + QStringLiteral(" < ? AND ");
            out.binds.append(needle);
            out.binds.append(QString(needle + QString::fromUcs4(U"\U0010FFFF")));
        }
        out.sql += positionFunction() + u'(' + lhs + QStringLiteral(", ?)") +
                   (f.op() == Op::StartsWith ? QStringLiteral(" = 1") : QStringLiteral(" > 0"));
        // A null needle is bound as an empty string, not null, so the function gets text.
        out.binds.append(needle.isNull() ? QStringLiteral("") : needle);
        if (seek)
            out.sql += u')';
        return;
    }
    default:
        throw DbError(QStringLiteral("Condição inválida"));
    }
}

// Each Portuguese text item orders by its folded column first and its raw column second. withRowId
// appends the row id last, so equal rows still come out in one fixed order. With nothing to order
// by the result is empty, and callers append it as is.
QString SqlDialect::orderBy(const QVector<OrderItem>& order, const FieldResolver& resolve, bool withRowId,
                            const QString& rowIdQualifier, bool grouped) const
{
    QStringList parts;
    for (const OrderItem& o : order) {
        const FieldDef* fd = nullptr;
        const QString col = column(o.field, resolve, &fd);
        const QString direction = (o.descending ? QStringLiteral(" DESC") : QString()) + nullsOrder(o.descending);
        // Portuguese: folded first, then the bytes, so the order is total and the same on every engine.
        if (fd->isText() && o.compare == Compare::Portuguese)
            parts.append(foldedColumn(o.field, *fd, !grouped) + direction);
        parts.append(col + direction);
    }
    if (withRowId)
        parts.append(rowIdQualifier.isEmpty() ? rowIdColumn() : ident(rowIdQualifier) + u'.' + rowIdColumn());
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// The row id always ends the order, so the same filter and order list the keys in the same
// sequence every time.
SqlText SqlDialect::selectKeys(const TableDef& table, const Filter& where, const QVector<OrderItem>& order) const
{
    SqlText out;
    out.sql = QStringLiteral("SELECT ") + rowIdColumn() + QStringLiteral(" FROM ") + ident(table.name);
    if (!where.isEmpty()) {
        out.sql += QStringLiteral(" WHERE ");
        condition(where, tableResolver(table), out);
    }
    out.sql += orderBy(order, tableResolver(table), true);
    return out;
}

static QString columnList(const SqlDialect& d, const QString& rowId, const QStringList& columns)
{
    // The row id comes first, so column 0 of each result row is the id and the named columns start
    // at 1.
    QString s = rowId;
    for (const QString& c : columns)
        s += QStringLiteral(", ") + d.ident(c);
    return s;
}

SqlText SqlDialect::selectRowsByIds(const TableDef& table, const QStringList& columns, int idCount) const
{
    return {QStringLiteral("SELECT ") + columnList(*this, rowIdColumn(), columns) + QStringLiteral(" FROM ") +
                ident(table.name) + QStringLiteral(" WHERE ") + rowIdColumn() + QStringLiteral(" IN (") +
                placeholders(idCount) + u')',
            {}};
}

SqlText SqlDialect::selectRowsByIdsMatching(const TableDef& table, const QStringList& columns, int idCount,
                                            const Filter& where) const
{
    // The extra last column is 1 when the row still meets `where` and 0 otherwise; the condition's
    // binds come before the id placeholders, so the ids are bound after them.
    SqlText out{QStringLiteral("SELECT ") + columnList(*this, rowIdColumn(), columns) + QStringLiteral(", CASE WHEN "),
                {}};
    condition(where, tableResolver(table), out);
    out.sql += QStringLiteral(" THEN 1 ELSE 0 END FROM ") + ident(table.name) + QStringLiteral(" WHERE ") +
               rowIdColumn() + QStringLiteral(" IN (") + placeholders(idCount) + u')';
    return out;
}

SqlText SqlDialect::selectOneRow(const TableDef& table, const QStringList& columns) const
{
    return {QStringLiteral("SELECT ") + columnList(*this, rowIdColumn(), columns) + QStringLiteral(" FROM ") +
                ident(table.name) + QStringLiteral(" WHERE ") + rowIdColumn() + QStringLiteral(" = ?"),
            {}};
}

SqlText SqlDialect::firstMatch(const TableDef& table, const Filter& where, const QVector<OrderItem>& order) const
{
    SqlText out = selectKeys(table, where, order);
    // LIMIT comes after the ORDER BY, so the row is the first by the order, then by row id.
    out.sql += QStringLiteral(" LIMIT 1");
    return out;
}

SqlText SqlDialect::rowMatches(const TableDef& table, const Filter& where) const
{
    // The first bind is reserved for the row id's placeholder, ahead of the filter's binds.
    SqlText out{QStringLiteral("SELECT COUNT(*) FROM ") + ident(table.name) + QStringLiteral(" WHERE ") +
                    rowIdColumn() + QStringLiteral(" = ? AND "),
                {QVariant()}};
    condition(where, tableResolver(table), out);
    return out;
}

SqlText SqlDialect::insertRow(const TableDef& table, const QStringList& columns) const
{
    QStringList cols;
    for (const QString& c : columns)
        cols.append(ident(c));
    // With no columns, every field takes its default.
    if (cols.isEmpty())
        return {QStringLiteral("INSERT INTO ") + ident(table.name) + QStringLiteral(" DEFAULT VALUES"), {}, table.name};
    return {QStringLiteral("INSERT INTO ") + ident(table.name) + QStringLiteral(" (") + cols.join(u',') +
                QStringLiteral(") VALUES (") + placeholders(int(cols.size())) + u')',
            {},
            table.name};
}

SqlText SqlDialect::insertRowReturning(const TableDef& table, const QStringList& columns,
                                       const QStringList& returned) const
{
    // A qualified call: the base text is used even where a dialect overrides insertRow.
    SqlText out = SqlDialect::insertRow(table, columns);
    out.sql += QStringLiteral(" RETURNING ") + columnList(*this, rowIdColumn(), returned);
    return out;
}

SqlText SqlDialect::updateIdentifiedRowReturning(const TableDef& table, const QStringList& columns,
                                                 const QStringList& identityColumns, const QStringList& returned) const
{
    SqlText out = updateIdentifiedRow(table, columns, identityColumns);
    out.sql += QStringLiteral(" RETURNING ") + columnList(*this, rowIdColumn(), returned);
    return out;
}

// "rowid = ? AND k1 IS ? ...": the row id alone could name a row another program put in place of a deleted one.
QString SqlDialect::identifiedRow(const QStringList& identityColumns) const
{
    // Binds go in this order: the row id, then each identity column's value.
    QString out = rowIdColumn() + QStringLiteral(" = ?");
    for (const QString& c : identityColumns)
        out += QStringLiteral(" AND ") + ident(c) + sameValue() + QStringLiteral("?");
    return out;
}

SqlText SqlDialect::selectIdentifiedRow(const TableDef& table, const QStringList& columns,
                                        const QStringList& identityColumns) const
{
    return {QStringLiteral("SELECT ") + columnList(*this, rowIdColumn(), columns) + QStringLiteral(" FROM ") +
                ident(table.name) + QStringLiteral(" WHERE ") + identifiedRow(identityColumns),
            {}};
}

SqlText SqlDialect::updateIdentifiedRow(const TableDef& table, const QStringList& columns,
                                        const QStringList& identityColumns) const
{
    QStringList sets;
    for (const QString& c : columns)
        sets.append(ident(c) + QStringLiteral(" = ?"));
    // Assigning the first field to itself lets the statement still count the row; the table must
    // declare at least one field.
    if (sets.isEmpty()) // nothing changed: still proves the row is there
        sets.append(ident(table.fields.first().name) + QStringLiteral(" = ") + ident(table.fields.first().name));
    return {QStringLiteral("UPDATE ") + ident(table.name) + QStringLiteral(" SET ") + sets.join(u',') +
                QStringLiteral(" WHERE ") + identifiedRow(identityColumns),
            {},
            table.name};
}

SqlText SqlDialect::deleteIdentifiedRow(const TableDef& table, const QStringList& identityColumns) const
{
    return {QStringLiteral("DELETE FROM ") + ident(table.name) + QStringLiteral(" WHERE ") +
                identifiedRow(identityColumns),
            {},
            table.name};
}

SqlText SqlDialect::updateWhere(const TableDef& table, const QStringList& columns, const Filter& where) const
{
    QStringList sets;
    // Sort-key columns are not declared fields, so they are quoted as given; other names take
    // their declared spelling.
    for (const QString& c : columns)
        sets.append((isSortKeyColumn(table, c) ? ident(c) : column(c, tableResolver(table))) + QStringLiteral(" = ?"));
    SqlText out{
        QStringLiteral("UPDATE ") + ident(table.name) + QStringLiteral(" SET ") + sets.join(u','), {}, table.name};
    if (!where.isEmpty()) {
        out.sql += QStringLiteral(" WHERE ");
        condition(where, tableResolver(table), out); // its binds follow the values'
    }
    return out;
}

SqlText SqlDialect::deleteWhere(const TableDef& table, const Filter& where) const
{
    SqlText out{QStringLiteral("DELETE FROM ") + ident(table.name), {}, table.name};
    if (!where.isEmpty()) {
        out.sql += QStringLiteral(" WHERE ");
        condition(where, tableResolver(table), out);
    }
    return out;
}

SqlText SqlDialect::selectAllRows(const TableDef& table, const QStringList& columns) const
{
    QStringList cols;
    for (const QString& c : columns)
        cols.append(ident(c));
    // Names are quoted as given, not resolved; rows come in row-id order.
    return {QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(cols.join(QStringLiteral(", ")), ident(table.name), rowIdColumn()),
            {}};
}

SqlText SqlDialect::count(const TableDef& table, const Filter& where) const
{
    SqlText out{QStringLiteral("SELECT COUNT(*) FROM ") + ident(table.name), {}};
    if (!where.isEmpty()) {
        out.sql += QStringLiteral(" WHERE ");
        condition(where, tableResolver(table), out);
    }
    return out;
}

SqlText SqlDialect::lookup(const TableDef& table, const QStringList& keyFields, const QString& resultField) const
{
    QStringList conds;
    // One "= ?" per key field joined by AND, bound in keyFields order; LIMIT 1 returns the first
    // match the engine finds.
    for (const QString& k : keyFields)
        conds.append(column(k, tableResolver(table)) + QStringLiteral(" = ?"));
    return {QStringLiteral("SELECT ") + column(resultField, tableResolver(table)) + QStringLiteral(" FROM ") +
                ident(table.name) + QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND ")) +
                QStringLiteral(" LIMIT 1"),
            {}};
}

} // namespace db
