#pragma once

#include <QPointer>
#include <QTableView>

namespace db {
class DataSet;
class DataSetModel;
} // namespace db

namespace ui {

// A read-only grid of a data set's rows: choosing a row makes it current, and moving the data set selects its
// row.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width = 0; // pixels; 0 leaves the grid's default
    };

    explicit DbGrid(QWidget* parent = nullptr);
    DbGrid(db::DataSet* dataSet, const QVector<Column>& columns, QWidget* parent = nullptr);

    void setDataSet(db::DataSet* dataSet, const QVector<Column>& columns);
    db::DataSet* dataSet() const { return m_dataSet; }
    db::DataSetModel* dataSetModel() const { return m_model; }
    int selectedRow() const; // -1 when none

private:
    void followDataSet();
    void rowChosen(const QModelIndex& current);

    QPointer<db::DataSet> m_dataSet;
    db::DataSetModel* m_model = nullptr;
    bool m_syncing = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace ui
