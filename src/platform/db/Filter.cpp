/*
 * Builds condition trees. Each static factory makes a leaf through leaf(). The && and || operators
 * go through combine(), which drops an empty side and flattens repeated operators, and ! wraps the
 * filter in a Not node. fields() walks the whole tree and collects every field a leaf reads.
 */
#include "Filter.h"

namespace db {

Filter Filter::leaf(Op op, const QString& field, QVariantList values, Compare c)
{
    Filter f;
    f.m_op = op;
    f.m_field = field;
    f.m_values = std::move(values);
    f.m_compare = c;
    return f;
}

Filter Filter::eq(const QString& f, const QVariant& v, Compare c)
{
    return leaf(Op::Eq, f, {v}, c);
}
Filter Filter::ne(const QString& f, const QVariant& v, Compare c)
{
    return leaf(Op::Ne, f, {v}, c);
}
Filter Filter::lt(const QString& f, const QVariant& v, Compare c)
{
    return leaf(Op::Lt, f, {v}, c);
}
Filter Filter::le(const QString& f, const QVariant& v, Compare c)
{
    return leaf(Op::Le, f, {v}, c);
}
Filter Filter::gt(const QString& f, const QVariant& v, Compare c)
{
    return leaf(Op::Gt, f, {v}, c);
}
Filter Filter::ge(const QString& f, const QVariant& v, Compare c)
{
    return leaf(Op::Ge, f, {v}, c);
}
Filter Filter::between(const QString& f, const QVariant& low, const QVariant& high, Compare c)
{
    return leaf(Op::Between, f, {low, high}, c);
}
Filter Filter::in(const QString& f, const QVariantList& values)
{
    // In, IsNull and NotNull compare no text, so they always carry Compare::Exact.
    return leaf(Op::In, f, values, Compare::Exact);
}
Filter Filter::isNull(const QString& f)
{
    return leaf(Op::IsNull, f, {}, Compare::Exact);
}
Filter Filter::notNull(const QString& f)
{
    return leaf(Op::NotNull, f, {}, Compare::Exact);
}
Filter Filter::startsWith(const QString& f, const QString& text, Compare c)
{
    return leaf(Op::StartsWith, f, {text}, c);
}
Filter Filter::contains(const QString& f, const QString& text, Compare c)
{
    return leaf(Op::Contains, f, {text}, c);
}

Filter Filter::combine(Op op, const Filter& a, const Filter& b)
{
    // An empty side is dropped, for && and || alike, so the other side comes back unchanged.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    Filter f;
    f.m_op = op;
    // Flatten chains of the same operator so long conditions stay shallow.
    for (const Filter* part : {&a, &b}) {
        if (part->m_op == op)
            f.m_children += part->m_children;
        else
            f.m_children.append(*part);
    }
    return f;
}

Filter Filter::operator&&(const Filter& other) const
{
    return combine(Op::And, *this, other);
}
Filter Filter::operator||(const Filter& other) const
{
    return combine(Op::Or, *this, other);
}

Filter Filter::operator!() const
{
    // Negating the empty filter returns it unchanged rather than wrapping it in a Not.
    if (isEmpty())
        return *this;
    Filter f;
    f.m_op = Op::Not;
    f.m_children.append(*this);
    return f;
}

// Only leaves hold a field, since And, Or and Not keep m_field empty. A repeated field is listed
// each time: eq("x",1) || eq("x",2) gives ["x", "x"].
QStringList Filter::fields() const
{
    QStringList out;
    if (!m_field.isEmpty())
        out.append(m_field);
    for (const Filter& c : m_children)
        out += c.fields();
    return out;
}

} // namespace db
