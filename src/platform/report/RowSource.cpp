/*
 * Row sources backed by in-memory lists or by a data set, which is only forwarded to.
 */
#include "RowSource.h"

#include "platform/db/DataSet.h"

namespace report {

MemoryRowSource::MemoryRowSource(QStringList fields, QVector<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{}

QVariant MemoryRowSource::value(int row, const QString& field) const
{
    const int c = int(m_fields.indexOf(field));
    // An unknown field or an out-of-range row gives an invalid QVariant, as does a row shorter
    // than the field list.
    if (row < 0 || row >= m_rows.size() || c < 0)
        return {};
    return m_rows[row].value(c);
}

int DataSetRowSource::rowCount() const
{
    return m_dataSet.recordCount();
}

QVariant DataSetRowSource::value(int row, const QString& field) const
{
    return m_dataSet.valueAt(row, field);
}

} // namespace report
