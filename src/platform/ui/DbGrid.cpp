/*
 * Puts a data set's rows in a table view through two models: a DataSetModel over the data set,
 * wrapped by a GridModel that adds row styles and row-number sizes. Selection and the data set's
 * current row follow each other. followDataSet selects the data set's row under m_syncing, and
 * rowChosen moves the data set when the user picks a row. Columns are fitted to their contents
 * when rows first arrive, except widths given by the form or dragged by the user.
 */
#include "DbGrid.h"

#include "DbAction.h"
#include "Dialogs.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>

namespace ui {

namespace {
constexpr int MeasuredRows = 50; // the first screenful or so; never every row of a large register
constexpr int WidestColumn = 60; // average characters: a long memo must not push the other columns away
} // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // A width set by the form, or dragged by the user, is kept when the contents are fitted.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        // Resizes made by fitColumns run with m_fitting set, so they never mark a column as fixed.
        if (!m_fitting)
            m_fixedColumns.insert(column);
    });
}

DbGrid::DbGrid(db::DataSet* dataSet, const QVector<Column>& columns, QWidget* parent) : DbGrid(parent)
{
    setDataSet(dataSet, columns);
}

void DbGrid::setDataSet(db::DataSet* dataSet, const QVector<Column>& columns)
{
    // Connections to the previous data set and selection model are dropped first, so they cannot
    // call into the models torn down below.
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    QAbstractItemModel* oldModel = m_model;
    QAbstractItemModel* oldView = m_view;
    m_dataSet = dataSet;
    m_model = nullptr;
    m_view = nullptr;
    if (dataSet) {
        QVector<db::DataSetModel::Column> modelColumns;
        QStringList fields;
        for (const Column& c : columns) {
            modelColumns.append({c.field, c.title});
            fields.append(c.field);
        }
        m_model = new db::DataSetModel(dataSet, modelColumns, this);
        m_view = new GridModel(m_model, fields, this);
        m_view->setRowStyle(m_rowStyle);
        m_view->setRowNumberSize([this](const QString& label) {
            QStyleOptionHeader option;
            option.initFrom(verticalHeader());
            option.orientation = Qt::Vertical;
            option.text = label;
            return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), verticalHeader());
        });
    }
    // setModel gives the view a new selection model without deleting the old one, so the old one
    // is freed here once the event loop runs.
    QItemSelectionModel* oldSelection = selectionModel();
    setModel(m_view);
    if (oldSelection && oldSelection != selectionModel())
        oldSelection->deleteLater();
    // The old models are deleted only after the view has moved to the new one; the wrapping
    // GridModel goes before the DataSetModel it reads.
    delete oldView;
    delete oldModel;
    m_fixedColumns.clear();
    m_fitted = false;
    if (!dataSet)
        return;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0) {
            setColumnWidth(i, columns[i].width);
            m_fixedColumns.insert(i);
        }
    // The model resets on rowsReset before this runs, so the selection is set on the fresh rows.
    m_connections << connect(dataSet, &db::DataSet::scrolled, this, &DbGrid::followDataSet)
                  << connect(dataSet, &db::DataSet::rowsReset, this,
                             [this] {
                                 if (!m_dataSet->isSettling()) // `scrolled` follows
                                     followDataSet();
                             })
                  << connect(dataSet, &db::DataSet::rowsReset, this, &DbGrid::fitColumns)
                  << connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                             [this](const QModelIndex& current) { rowChosen(current); });
    followDataSet();
    fitColumns();
}

int DbGrid::selectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void DbGrid::setRowStyle(GridModel::RowStyleFunction style)
{
    m_rowStyle = std::move(style);
    if (m_view)
        m_view->setRowStyle(m_rowStyle);
}

void DbGrid::setDeleteConfirmation(const QString& question)
{
    m_deleteQuestion = question;
}

void DbGrid::addDeleteGuard(std::function<bool()> mayDelete)
{
    m_deleteGuards.append(std::move(mayDelete));
}

bool DbGrid::deleteCurrentRow()
{
    if (m_deleteQuestion.isEmpty() || !m_dataSet || m_dataSet->state() != db::DataSet::State::Browse ||
        m_dataSet->recNo() < 0 || m_dataSet->isReadOnly())
        return false;
    for (const std::function<bool()>& mayDelete : std::as_const(m_deleteGuards))
        if (!mayDelete())
            return false;
    // The data set is checked again because it may be destroyed while the question is open, which
    // empties the QPointer.
    if (!dialogs().question(m_deleteQuestion) || !m_dataSet)
        return false;
    bool deleted = false;
    runDbAction([this, &deleted] { deleted = m_dataSet->remove(); });
    return deleted;
}

void DbGrid::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out so Ctrl+Delete on the keypad counts, while any other added
    // modifier such as Shift does not.
    const bool ctrlDelete =
        event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (ctrlDelete && !m_deleteQuestion.isEmpty()) {
        deleteCurrentRow();
        // The key is taken even when the delete is refused, so it never reaches the base view.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DbGrid::followDataSet()
{
    if (!m_dataSet || !m_view)
        return;
    // While m_syncing is set, the currentRowChanged caused by selecting the row is not sent back
    // to the data set.
    QScopedValueRollback guard(m_syncing, true);
    const int row = m_dataSet->recNo();
    // When there is no current row, or the model does not yet hold it, nothing is left selected.
    if (row < 0 || row >= m_view->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_view->index(row, qMax(0, currentIndex().column()));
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

void DbGrid::fitColumns()
{
    if (m_fitted || !m_view)
        return;
    // An empty list still shows its titles whole; the columns are fitted to the rows once there are some.
    const bool empty = m_view->rowCount() == 0;
    // An empty list leaves m_fitted false, so the next rowsReset that brings rows fits the columns
    // again.
    m_fitted = !empty;
    QScopedValueRollback guard(m_fitting, true);
    const int top = qMax(0, rowAt(0));
    // Only rows from the top visible one are measured: with the view scrolled to row 120 of 500,
    // rows 120 to 169.
    const int end = qMin(m_view->rowCount(), top + MeasuredRows);
    const int widest = fontMetrics().averageCharWidth() * WidestColumn;
    const int gridLine = showGrid() ? 1 : 0;
    for (int column = 0; column < m_view->columnCount(); ++column) {
        if (m_fixedColumns.contains(column) || isColumnHidden(column))
            continue;
        int width = horizontalHeader()->sectionSizeHint(column);
        // With no rows, a column never shrinks below its current width.
        if (empty)
            width = qMax(width, columnWidth(column));
        for (int row = top; row < end; ++row)
            width = qMax(width, qMin(widest, sizeHintForIndex(m_view->index(row, column)).width() + gridLine));
        setColumnWidth(column, width);
    }
}

} // namespace ui
