/*
 * Edits the credential models (code, name and validity date) in a RegisterPane over TbCredencial,
 * ordered by name. The table is opened before the pane is built, so the pane starts on the first
 * model. The pane supplies the grid, a full navigator and the edit boxes, and this form adds only
 * the box captions and layout.
 */
#include "TFCredencial.h"

#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace members {

TFCredencial::TFCredencial(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_table(dm.database(), QStringLiteral("TbCredencial"), this)
{
    setObjectName(QStringLiteral("TFCredencial"));
    setWindowTitle(QStringLiteral("Modelos de Credênciais"));
    m_table.setOrder({QStringLiteral("Nome")});
    // A failure to open is handled by runDbAction, and the form is still built.
    ui::runDbAction([this] { m_table.open(); });

    m_pane = new forms::RegisterPane(dm, m_table, forms::RegisterPane::fullNavigator(),
                                     {{QStringLiteral("Cod"), QStringLiteral("Cod")},
                                      {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                      {QStringLiteral("DataValidade"), QStringLiteral("DataValidade")}},
                                     this);
    // Boxes are placed in the order these calls are made: code, name, validity.
    m_pane->boxes().field(QStringLiteral("Cod"), QStringLiteral("Cod"));
    // A new model puts the cursor in the name box.
    m_pane->focusOnNew(m_pane->boxes().field(QStringLiteral("Nome"), QStringLiteral("Nome")));
    m_pane->boxes().field(QStringLiteral("DataValidade"), QStringLiteral("Data Validade"));
    // The last grid column, the validity date, takes up the spare width.
    m_pane->grid()->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pane);
    resize(460, 380);
}

} // namespace members
