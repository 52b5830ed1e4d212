/*
 * Keeps the meeting themes register: a themes table ordered by name and shown through a register
 * pane whose navigator has no Delete button.
 */
#include "TFReuTem.h"

#include "forms/FormBuilder.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"

#include <QVBoxLayout>

namespace meetings {

using Nav = ui::DbNavigator::Button;

TFReuTem::TFReuTem(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_themes(dm.database(), QStringLiteral("TbReuTem"))
{
    setObjectName(QStringLiteral("TFReuTem"));
    setWindowTitle(QStringLiteral("Reunião - Temas"));
    m_themes.setOrder(QStringList{QStringLiteral("Tema")});
    ui::runDbAction([this] { m_themes.open(); });
    auto* pane = new forms::RegisterPane(
        dm, m_themes, {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Edit, Nav::Post, Nav::Cancel},
        {{QStringLiteral("Tema"), QStringLiteral("Tema")}}, this);
    // When a new row starts, the cursor goes straight into the Tema box.
    pane->focusOnNew(pane->boxes().field(QStringLiteral("Tema")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane);
    setMinimumSize(340, 320);
    resize(380, 360);
}

} // namespace meetings
