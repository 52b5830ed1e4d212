/*
 * Keeps one accumulator per aggregate element of a report and advances them row by row. The
 * constructor maps each element to a slot. addRow reads each slot's value once and adds it at once
 * to every slot that is not page-scoped. rowPlaced adds page totals once the page is known and,
 * when a page footer prints aggregates, stores what each finished page ended with. AggregateValues
 * reads an accumulator back through its element's format.
 */
#include "Aggregates.h"

#include "BandFormat.h"

namespace report {

namespace {

// Invalid, null and empty-string values are skipped entirely: they add neither to the count nor to
// sum, minimum or maximum.
bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool less(const QVariant& a, const QVariant& b)
{
    // Numbers of mixed types compare as doubles, so int 3 is above double 2.5; other pairs use
    // QVariant::compare, where an unordered pair counts as not less.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() < b.toDouble();
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

double numberOf(const QVariant& v)
{
    // Text uses a decimal comma: "1,5" sums as 1.5, and text that does not parse adds 0.
    if (v.typeId() == QMetaType::QString)
        return QString(v.toString()).replace(u',', u'.').toDouble();
    return v.toDouble();
}

} // namespace

QString AggregateValues::text(const Element& e) const
{
    // A default-built AggregateValues has no index and prints nothing.
    if (!m_index)
        return {};
    const auto it = m_index->constFind(&e);
    if (it == m_index->constEnd())
        return {};
    const Accumulator& acc = m_accumulators[size_t(*it)];
    switch (e.aggregate.function) {
    case Aggregate::Function::Count:
        return BandFormat::text(QVariant(acc.count), e.format);
    case Aggregate::Function::Sum:
        return BandFormat::text(QVariant(acc.sum), e.format);
    case Aggregate::Function::Min:
        // The minimum or maximum of no values is an invalid QVariant, which formats as empty.
        return BandFormat::text(acc.min, e.format);
    case Aggregate::Function::Max:
        return BandFormat::text(acc.max, e.format);
    }
    return {};
}

Aggregates::Aggregates(const ReportDef& def)
{
    for (const Band& band : def.bands) {
        for (const Element& e : band.elements) {
            if (e.kind != Element::Kind::Aggregate)
                continue;
            // An aggregate without its own group takes the group field of the band it sits in.
            Slot slot{&e, e.aggregate.scope, e.aggregate.group.isEmpty() ? band.groupField : e.aggregate.group};
            if (slot.scope == Aggregate::Scope::Group && slot.group.isEmpty())
                slot.scope = Aggregate::Scope::Report; // no group to start again with
            m_index.insert(&e, int(m_slots.size()));
            m_slots.push_back(slot);
            m_perPage = m_perPage || band.type == Band::Type::PageFooter;
            m_hasPageScope = m_hasPageScope || slot.scope == Aggregate::Scope::Page;
        }
    }
    m_current.m_index = &m_index;
    m_current.m_accumulators.resize(m_slots.size());
    // m_before starts as a copy of m_current, with one accumulator per slot.
    m_before = m_current;
    m_rowValues.resize(m_slots.size());
}

const AggregateValues& Aggregates::atPage(int page) const
{
    return page >= 0 && size_t(page) < m_pages.size() ? m_pages[size_t(page)] : m_current;
}

void Aggregates::restart(const QString& groupField)
{
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].scope == Aggregate::Scope::Group && m_slots[i].group == groupField)
            m_current.m_accumulators[i] = {};
}

void Aggregates::addRow(const RowContext& row)
{
    if (m_slots.empty())
        return;
    // Taken before the row is added: if the row ends on a later page, the earlier page keeps these
    // values.
    if (m_perPage)
        m_before.m_accumulators = m_current.m_accumulators; // same size: copies in place
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Element& e = *m_slots[i].element;
        QVariant& value = m_rowValues[i];
        if (e.aggregate.value)
            value = e.aggregate.value(row);
        else if (e.compute)
            value = e.compute(row);
        else if (!e.field.isEmpty())
            value = row.value(e.field);
        else
            value = QVariant(true); // counts the row
        // Page totals wait until the row's page is known.
        if (m_slots[i].scope != Aggregate::Scope::Page)
            add(m_current.m_accumulators[i], value, e);
    }
}

void Aggregates::rowPlaced(int page)
{
    if (m_slots.empty())
        return;
    // Example with a page footer printing aggregates: rows ended on page 0, then a tall row ends
    // on page 2. m_pages gets the values from before that row for page 0, and again for page 1,
    // whose page totals are emptied because no row ended there; then the current page totals
    // restart.
    if (page != m_page) {
        if (m_perPage) {
            // The pages up to this one ended with the row before; a page the row only passed through has no
            // page total of its own.
            while (m_pages.size() < size_t(page)) {
                m_pages.push_back(m_before);
                if (m_pages.size() > size_t(m_page) + 1)
                    for (size_t i = 0; i < m_slots.size(); ++i)
                        if (m_slots[i].scope == Aggregate::Scope::Page)
                            m_pages.back().m_accumulators[i] = {};
            }
        }
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].scope == Aggregate::Scope::Page)
                m_current.m_accumulators[i] = {};
        m_page = page;
    }
    // Page totals get the row's value only now, as read once in addRow.
    if (m_hasPageScope)
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].scope == Aggregate::Scope::Page)
                add(m_current.m_accumulators[i], m_rowValues[i], *m_slots[i].element);
}

void Aggregates::add(AggregateValues::Accumulator& acc, const QVariant& value, const Element& e) const
{
    if (isEmptyValue(value))
        return;
    // The count rises for every non-empty value whatever the function; Min and Max take the first
    // value when the count reaches 1.
    ++acc.count;
    switch (e.aggregate.function) {
    case Aggregate::Function::Count:
        break;
    case Aggregate::Function::Sum:
        acc.sum += numberOf(value);
        break;
    case Aggregate::Function::Min:
        if (acc.count == 1 || less(value, acc.min))
            acc.min = value;
        break;
    case Aggregate::Function::Max:
        if (acc.count == 1 || less(acc.max, value))
            acc.max = value;
        break;
    }
}

} // namespace report
