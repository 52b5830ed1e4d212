/*
 * Turns a QueryDef into one SELECT statement and, when asked, a declaration for each output
 * column. Each select item is parsed into an aggregate, an argument and an alias. Its field is
 * resolved through column() and given a type. The joins, condition, grouping, order and limit are
 * then appended in SQL order. Only condition() adds binds, writing them into the same SqlText as
 * its text.
 */
#include "DbError.h"
#include "SqlDialect.h"

#include <QRegularExpression>

namespace db {

namespace {

// One parsed select item, e.g. "count(*) AS Total" gives function COUNT, argument "*" and alias
// Total.
struct SelectItem {
    QString function; // upper case, empty for a plain field
    QString argument; // field name or "*"
    QString alias;
};

SelectItem parseItem(const QString& text)
{
    // Accepts a plain field, or one of five aggregates over a field or *, in any letter case and
    // with an optional AS alias; each name may be qualified at most once.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:(COUNT|SUM|MIN|MAX|AVG)\\s*\\(\\s*(\\*|[A-Za-z_]\\w*(?:\\.[A-Za-z_]\\w*)?)\\s*\\)|"
                       "([A-Za-z_]\\w*(?:\\.[A-Za-z_]\\w*)?))(?:\\s+AS\\s+([A-Za-z_]\\w*))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("Item de seleção inválido: %1").arg(text));
    SelectItem item;
    item.function = m.captured(1).toUpper();
    // A plain field is the third capture and an aggregate's argument the second: "TbIgr2.Igreja AS
    // Igreja" gives argument TbIgr2.Igreja and alias Igreja.
    item.argument = item.function.isEmpty() ? m.captured(3) : m.captured(2);
    item.alias = m.captured(4);
    return item;
}

// Drops everything up to the last dot, so "TbCad.Nome" gives "Nome".
QString unqualified(const QString& name)
{
    const int dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.mid(dot + 1);
}

} // namespace

SqlText SqlDialect::select(const QueryDef& qd, const FieldResolver& resolve, QVector<FieldDef>* columns) const
{
    SqlText out;
    QStringList items;
    QStringList plainColumns; // what DISTINCT compares, when none is an aggregate
    bool aggregated = false;
    for (const QString& text : qd.select) {
        const SelectItem item = parseItem(text);
        FieldDef def;
        QString expr;
        aggregated = aggregated || !item.function.isEmpty();
        if (item.function.isEmpty()) {
            const FieldDef* fd = nullptr;
            expr = column(item.argument, resolve, &fd);
            plainColumns.append(expr);
            def = *fd;
        } else if (item.argument == u'*') {
            if (item.function != QLatin1String("COUNT"))
                throw DbError(QStringLiteral("Item de seleção inválido: %1").arg(text));
            expr = QStringLiteral("COUNT(*)");
            def.type = FieldType::Integer;
        } else {
            const FieldDef* fd = nullptr;
            expr = item.function + u'(' + column(item.argument, resolve, &fd) + u')';
            // COUNT is always Integer and AVG always Float; SUM is Float only over a Float field,
            // so SUM of an integer field declares Integer.
            if (item.function == QLatin1String("COUNT"))
                def.type = FieldType::Integer;
            else if (item.function == QLatin1String("AVG") || item.function == QLatin1String("SUM"))
                def.type = fd->type == FieldType::Float            ? FieldType::Float
                           : item.function == QLatin1String("AVG") ? FieldType::Float
                                                                   : FieldType::Integer;
            else
                def = *fd; // MIN/MAX keep the field's type
        }
        // The output name is the alias, else the bare field name, else the function, so an
        // unaliased COUNT(*) is named COUNT.
        def.name =
            item.alias.isEmpty() ? (item.function.isEmpty() ? unqualified(item.argument) : item.function) : item.alias;
        expr += QStringLiteral(" AS ") + ident(def.name);
        items.append(expr);
        if (columns)
            columns->append(def);
    }
    // DISTINCT is written as a grouping: an engine may refuse to order distinct rows by anything not selected,
    // such as the folded name the Portuguese order sorts by.
    QStringList groupBy;
    for (const QString& f : qd.groupBy)
        groupBy.append(column(f, resolve));
    // Example: distinct over "Nome" with no groupBy and no aggregate becomes GROUP BY on Nome's
    // column with no DISTINCT word; with a groupBy or an aggregate, the DISTINCT keyword stays.
    const bool distinctAsGroups = qd.distinct && groupBy.isEmpty() && !aggregated;
    if (distinctAsGroups)
        groupBy = plainColumns;
    out.sql = QStringLiteral("SELECT ") + (qd.distinct && !distinctAsGroups ? QStringLiteral("DISTINCT ") : QString()) +
              items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + ident(qd.from);
    for (const Join& j : qd.joins) {
        out.sql += (j.kind == Join::Kind::Left ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN ")) +
                   ident(j.table) + QStringLiteral(" ON ") + column(j.leftField, resolve) + QStringLiteral(" = ") +
                   column(j.rightField, resolve);
    }
    if (!qd.where.isEmpty()) {
        out.sql += QStringLiteral(" WHERE ");
        condition(qd.where, resolve, out);
    }
    if (!groupBy.isEmpty())
        out.sql += QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", "));
    out.sql += orderBy(qd.order, resolve, false, {}, !groupBy.isEmpty() || qd.distinct);
    if (qd.limit >= 0)
        out.sql += QStringLiteral(" LIMIT ") + QString::number(qd.limit);
    return out;
}

} // namespace db
