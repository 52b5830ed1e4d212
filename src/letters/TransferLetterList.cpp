/*
 * Builds the letter list as a single grid over the caller's letter table, showing the name,
 * destination city and state columns. Cells cannot be edited, and a double click closes the form.
 */
#include "TransferLetterList.h"

#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace letters {

TransferLetterList::TransferLetterList(const QString& formClass, const QString& caption, db::Table& letters,
                                       QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(formClass);
    setWindowTitle(caption);
    // The initial size is in pixels. The margins are zeroed so that the grid fills the whole
    // window.
    resize(560, 360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new ui::DbGrid(&letters,
                                {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("Cidade"), QStringLiteral("Trasnferido Para")},
                                 {QStringLiteral("Uf"), QStringLiteral("Uf")}},
                                this);
    grid->setObjectName(QStringLiteral("cartasGrid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setToolTip(QStringLiteral("Dois cliques para sair"));
    grid->horizontalHeader()->setStretchLastSection(true);
    // The slot is QDialog::accept on this, so ui::Form must derive from QDialog for the connection
    // to compile.
    connect(grid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    layout->addWidget(grid);
}

} // namespace letters
