/*
 * Adapts a DataSet to a Qt table model. Rows come from recordCount and columns from the given
 * field and title list, and each cell is read from the data set on demand. The data set's signals
 * drive the view: rowsReset resets the whole model, while rowChanged and fieldChanged refresh one
 * row. Read errors are caught and passed to one process-wide handler.
 */
#include "DataSetModel.h"

#include "DataSet.h"
#include "DbError.h"

#include <QtDebug>

namespace db {

DataSetModel::DataSetModel(DataSet* dataSet, QVector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet), m_columns(std::move(columns))
{
    connect(dataSet, &DataSet::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // Rows outside 0..rowCount()-1 are ignored, such as -1 when there is no current row.
    const auto rowUpdated = [this](int row) {
        if (row >= 0 && row < rowCount())
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    };
    connect(dataSet, &DataSet::rowChanged, this, rowUpdated);
    // A field change repaints the current record's row.
    connect(dataSet, &DataSet::fieldChanged, this, [this, rowUpdated] { rowUpdated(m_dataSet->recNo()); });
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // m_dataSet is a QPointer, so a deleted data set shows zero rows.
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

namespace {
std::function<void(const QString&)>& readErrorHandler()
{
    // Function-local static: one handler shared by every model, empty until set.
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

void DataSetModel::setReadErrorHandler(std::function<void(const QString&)> handler)
{
    readErrorHandler() = std::move(handler);
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_dataSet || !index.isValid() || index.column() >= m_columns.size())
        return {};
    try {
        if (role == Qt::DisplayRole)
            return m_dataSet->displayTextAt(index.row(), m_columns[index.column()].field);
        if (role == Qt::EditRole)
            return m_dataSet->valueAt(index.row(), m_columns[index.column()].field);
    } catch (const std::exception& e) {
        // A DbError gives its own message; any other exception gives what() decoded as local 8-bit
        // text.
        const QString message = dynamic_cast<const DbError*>(&e) ? static_cast<const DbError&>(e).message()
                                                                 : QString::fromLocal8Bit(e.what());
        if (readErrorHandler())
            readErrorHandler()(message);
        else
            qWarning("Sacrium: %s", qPrintable(message));
    }
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_columns.value(section).title;
    // Vertical headers number rows from 1.
    return section + 1;
}

} // namespace db
