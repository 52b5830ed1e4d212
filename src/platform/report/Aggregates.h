#pragma once

#include "ReportDef.h"

#include <QHash>

#include <vector>

namespace report {

// What the aggregate elements of a report stand at: one accumulator per element.
class AggregateValues {
public:
    // The element's value through its format; empty for an element that is not one of the report's aggregates
    // and for the minimum or maximum of no values.
    QString text(const Element& e) const;

private:
    friend class Aggregates;
    struct Accumulator {
        qint64 count = 0;
        double sum = 0;
        QVariant min, max;
    };

    const QHash<const Element*, int>* m_index = nullptr;
    std::vector<Accumulator> m_accumulators;
};

// Runs the aggregate elements of a report along its rows. Group aggregates start again with each group of their
// level; page aggregates with each page; report aggregates never. The layout adds every master row before its
// bands are prepared, so a detail line may print a running total that includes its own row. A page footer is
// printed with the values as they stood after the last row that ended on its page: its report total is the
// running total up to that row, its page total the sum of that page's rows. Rows of sub-details are not added.
class Aggregates {
public:
    explicit Aggregates(const ReportDef& def);
    Aggregates(const Aggregates&) = delete; // the values point into it
    Aggregates& operator=(const Aggregates&) = delete;

    const AggregateValues& current() const { return m_current; }
    const AggregateValues& atPage(int page) const; // after the last row that ended on `page`

    void restart(const QString& groupField); // a group of that field begins
    void addRow(const RowContext& row);
    void rowPlaced(int page); // the row just added ended on `page`

private:
    struct Slot {
        const Element* element = nullptr;
        Aggregate::Scope scope = Aggregate::Scope::Report;
        QString group;
    };

    void add(AggregateValues::Accumulator& acc, const QVariant& value, const Element& e) const;

    QHash<const Element*, int> m_index;
    std::vector<Slot> m_slots;
    AggregateValues m_current;
    bool m_perPage = false; // some page footer prints an aggregate: keep what each page ended with
    bool m_hasPageScope = false;
    std::vector<QVariant> m_rowValues; // the row being added, read once
    AggregateValues m_before;          // the values before the row being added
    std::vector<AggregateValues> m_pages;
    int m_page = 0; // the page the last row ended on
};

} // namespace report
