#include "DbGrid.h"

#include "DbAction.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetModel.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace ui {

DbGrid::DbGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

DbGrid::DbGrid(db::DataSet* dataSet, const QVector<Column>& columns, QWidget* parent) : DbGrid(parent)
{
    setDataSet(dataSet, columns);
}

void DbGrid::setDataSet(db::DataSet* dataSet, const QVector<Column>& columns)
{
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    QAbstractItemModel* old = m_model;
    m_dataSet = dataSet;
    m_model = nullptr;
    if (dataSet) {
        QVector<db::DataSetModel::Column> modelColumns;
        for (const Column& c : columns)
            modelColumns.append({c.field, c.title});
        m_model = new db::DataSetModel(dataSet, modelColumns, this);
    }
    QItemSelectionModel* oldSelection = selectionModel();
    setModel(m_model);
    if (oldSelection && oldSelection != selectionModel())
        oldSelection->deleteLater();
    delete old;
    if (!dataSet)
        return;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            setColumnWidth(i, columns[i].width);
    // The model resets on rowsReset before this runs, so the selection is set on the fresh rows.
    m_connections << connect(dataSet, &db::DataSet::scrolled, this, &DbGrid::followDataSet)
                  << connect(dataSet, &db::DataSet::rowsReset, this, &DbGrid::followDataSet)
                  << connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                             [this](const QModelIndex& current) { rowChosen(current); });
    followDataSet();
}

int DbGrid::selectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void DbGrid::followDataSet()
{
    if (!m_dataSet || !m_model)
        return;
    QScopedValueRollback guard(m_syncing, true);
    const int row = m_dataSet->recNo();
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_model->index(row, qMax(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void DbGrid::rowChosen(const QModelIndex& current)
{
    if (m_syncing || !m_dataSet || !current.isValid() || current.row() == m_dataSet->recNo())
        return;
    runDbAction([&] { m_dataSet->moveTo(current.row()); });
    // A move refused (a pending row that could not be saved) puts the selection back.
    if (m_dataSet && m_dataSet->recNo() != current.row())
        followDataSet();
}

} // namespace ui
