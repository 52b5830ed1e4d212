#pragma once

#include "GridModel.h"

#include <QPointer>
#include <QSet>
#include <QTableView>

#include <functional>

namespace db {
class DataSet;
class DataSetModel;
} // namespace db

namespace ui {

// A read-only grid of a data set's rows: choosing a row makes it current, and moving the data set selects its
// row. Columns show what the schema says of their fields (title, display format, edit mask) and fit their
// contents when the first rows arrive.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title; // empty: the field's display label, or else its name
        int width = 0; // pixels; 0 fits the contents
    };

    explicit DbGrid(QWidget* parent = nullptr);
    DbGrid(db::DataSet* dataSet, const QVector<Column>& columns, QWidget* parent = nullptr);

    void setDataSet(db::DataSet* dataSet, const QVector<Column>& columns);
    db::DataSet* dataSet() const { return m_dataSet; }
    db::DataSetModel* dataSetModel() const { return m_model; }
    int selectedRow() const; // -1 when none

    // The colours of each row (by its position in the data set), asked as the grid paints it.
    void setRowStyle(GridModel::RowStyleFunction style);

    // Ctrl+Delete, while browsing, asks `question` and on yes deletes the current row. Off until called.
    void setDeleteConfirmation(const QString& question = QStringLiteral("Excluir o registro?"));
    // A check run before the question; false refuses the delete (the check tells the user why).
    void addDeleteGuard(std::function<bool()> mayDelete);
    bool deleteCurrentRow(); // what Ctrl+Delete does; true when the row was deleted

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followDataSet();
    void rowChosen(const QModelIndex& current);
    void fitColumns();

    QPointer<db::DataSet> m_dataSet;
    db::DataSetModel* m_model = nullptr;
    GridModel* m_view = nullptr;
    GridModel::RowStyleFunction m_rowStyle;
    QString m_deleteQuestion;
    QList<std::function<bool()>> m_deleteGuards;
    bool m_syncing = false;
    bool m_fitted = false;
    bool m_fitting = false;
    QSet<int> m_fixedColumns; // widths the form or the user gave
    QList<QMetaObject::Connection> m_connections;
};

} // namespace ui
