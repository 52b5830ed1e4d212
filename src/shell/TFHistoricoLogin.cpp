/*
 * Shows the TbAcesso table read-only in a single-selection grid ordered by Reg. The dialog owns
 * its own Table on the given database, and a DataSetModel feeds the six named columns to the view.
 * A selection handler moves the table's cursor to the row the user picks, so table() reports the
 * chosen record.
 */
#include "TFHistoricoLogin.h"

#include "platform/db/DataSetModel.h"
#include "platform/db/Table.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

TFHistoricoLogin::TFHistoricoLogin(db::Database& db, QWidget* parent)
    : QDialog(parent), m_table(new db::Table(db, QStringLiteral("TbAcesso"), this))
{
    setObjectName(QStringLiteral("TFHistoricoLogin"));
    setWindowTitle(QStringLiteral("Histórico de Acessos"));
    m_table->setReadOnly(true);
    m_table->setOrder(QStringList{QStringLiteral("Reg")});
    m_table->open();

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("acessosGrid"));
    const QVector<db::DataSetModel::Column> columns{{QStringLiteral("Reg"), QStringLiteral("Reg")},
                                                    {QStringLiteral("Usuario"), QStringLiteral("Usuario")},
                                                    {QStringLiteral("Data"), QStringLiteral("Data")},
                                                    {QStringLiteral("HoraInicio"), QStringLiteral("HoraInicio")},
                                                    {QStringLiteral("HoraFim"), QStringLiteral("HoraFim")},
                                                    {QStringLiteral("Tempo"), QStringLiteral("Tempo")}};
    m_grid->setModel(new db::DataSetModel(m_table, columns, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    resize(560, 360);

    // The cursor moves only when the row differs from recNo, so the selection and the cursor do
    // not chase each other; an invalid index leaves the cursor alone.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.row() != m_table->recNo())
            m_table->moveTo(i.row());
    });
    // Opens on the last row in Reg order; a negative recNo selects nothing.
    m_table->last();
    if (m_table->recNo() >= 0)
        m_grid->selectRow(m_table->recNo());
}

} // namespace shell
