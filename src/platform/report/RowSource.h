#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace db {
class DataSet;
}

namespace report {

// What a report reads: rows by position, values by field name.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;
};

// Rows held in memory: tests, and reports built from computed lists.
class MemoryRowSource : public RowSource {
public:
    MemoryRowSource(QStringList fields, QVector<QVariantList> rows);
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& field) const override;

private:
    QStringList m_fields;
    QVector<QVariantList> m_rows;
};

// A table or query of the database layer, read in its current order without moving its current row.
class DataSetRowSource : public RowSource {
public:
    explicit DataSetRowSource(const db::DataSet& dataSet) : m_dataSet(dataSet) {}
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    const db::DataSet& m_dataSet;
};

} // namespace report
