#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace db {

// A grid's view of a data set: asks only for the rows on screen, which the data set reads a page at a time.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };

    DataSetModel(DataSet* dataSet, QVector<Column> columns, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_dataSet; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A read that fails while a grid paints shows an empty cell; the error goes here (the program's safety net)
    // instead of unwinding through the paint.
    static void setReadErrorHandler(std::function<void(const QString&)> handler);

private:
    QPointer<DataSet> m_dataSet;
    QVector<Column> m_columns;
};

} // namespace db
