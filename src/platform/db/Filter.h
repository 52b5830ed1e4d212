#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace db {

// How texts compare in a condition: byte for byte, or Portuguese (case- and accent-blind, as names order).
enum class Compare { Exact, Portuguese };

// A condition on rows, as a small tree. Values are always bound, never written into SQL text, so user
// input stays data whatever quotes or keywords it holds.
class Filter {
public:
    enum class Op { None, Eq, Ne, Lt, Le, Gt, Ge, Between, In, IsNull, NotNull, StartsWith, Contains, And, Or, Not };

    Filter() = default; // matches every row

    static Filter eq(const QString& field, const QVariant& v, Compare c = Compare::Exact);
    static Filter ne(const QString& field, const QVariant& v, Compare c = Compare::Exact);
    static Filter lt(const QString& field, const QVariant& v, Compare c = Compare::Exact);
    static Filter le(const QString& field, const QVariant& v, Compare c = Compare::Exact);
    static Filter gt(const QString& field, const QVariant& v, Compare c = Compare::Exact);
    static Filter ge(const QString& field, const QVariant& v, Compare c = Compare::Exact);
    static Filter between(const QString& field, const QVariant& low, const QVariant& high, Compare c = Compare::Exact);
    static Filter in(const QString& field, const QVariantList& values);
    static Filter isNull(const QString& field);
    static Filter notNull(const QString& field);
    // Texts beginning with / holding `text`; Portuguese ignores case and accents.
    static Filter startsWith(const QString& field, const QString& text, Compare c = Compare::Portuguese);
    static Filter contains(const QString& field, const QString& text, Compare c = Compare::Portuguese);

    Filter operator&&(const Filter& other) const;
    Filter operator||(const Filter& other) const;
    Filter operator!() const;

    bool isEmpty() const { return m_op == Op::None; }
    Op op() const { return m_op; }
    const QString& field() const { return m_field; }
    const QVariantList& values() const { return m_values; }
    Compare compare() const { return m_compare; }
    const QVector<Filter>& children() const { return m_children; }
    QStringList fields() const; // every field the condition reads

private:
    static Filter leaf(Op op, const QString& field, QVariantList values, Compare c);
    static Filter combine(Op op, const Filter& a, const Filter& b);

    Op m_op = Op::None;
    QString m_field;
    QVariantList m_values;
    Compare m_compare = Compare::Exact;
    QVector<Filter> m_children;
};

} // namespace db
