#pragma once

#include "DataSet.h"

#include <functional>

namespace db {

// A read-only selection (select list, joins, condition, order) read whole when opened: what reports,
// searches and counts use.
class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(Database& db, QObject* parent = nullptr);

    void setDefinition(const QueryDef& qd); // re-reads when open

    // Walks a selection row by row without keeping it, for work over the whole register in constant memory:
    // `visit` gets each row's values (as `columns` declares them, filled before the first row) and answers false
    // to stop. On the embedded engine rows come from the file as they are walked.
    using RowVisitor = std::function<bool(const QVector<QVariant>& row)>;
    static void scan(Database& db, const QueryDef& qd, QVector<FieldDef>& columns, const RowVisitor& visit);
    const QueryDef& definition() const { return m_definition; }

protected:
    void doOpen() override;
    void doClose() override;
    int rowCount() const override { return int(m_rows.size()); }
    QVector<QVariant> rowValues(int row) const override { return m_rows.value(row); }
    const QVector<OrderItem>& orderItems() const override { return m_definition.order; }
    int doLocate(const Filter& where) override;

private:
    const FieldDef* resolve(const QString& field) const;
    QStringList expandedSelect() const;

    QueryDef m_definition;
    QVector<QVector<QVariant>> m_rows;
};

} // namespace db
