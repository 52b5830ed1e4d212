/*
 * Builds the nationality register on its own TbNacion table, ordered by nationality name. The
 * table is handed to a register pane, which supplies the full navigator and the Cod and Nacion
 * boxes.
 */
#include "TFNacion.h"

#include "forms/FormBuilder.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"

#include <QVBoxLayout>

namespace churches {

TFNacion::TFNacion(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_table(dm.database(), QStringLiteral("TbNacion"), this)
{
    setObjectName(QStringLiteral("TFNacion"));
    setWindowTitle(QStringLiteral("Nacionalidade"));
    m_table.setOrder({QStringLiteral("Nacion")});
    // The result of runDbAction is not checked here, unlike in the report previews, so the pane is
    // built whether or not the open succeeded.
    ui::runDbAction([this] { m_table.open(); });

    auto* pane = new forms::RegisterPane(
        dm, m_table, forms::RegisterPane::fullNavigator(),
        {{QStringLiteral("Cod"), QStringLiteral("Cod")}, {QStringLiteral("Nacion"), QStringLiteral("Nacion")}}, this);
    pane->boxes().field(QStringLiteral("Cod"));
    // The Cod box is added with no caption argument. The Nacion box, captioned Nacionalidade, is
    // the one focused when a new row starts.
    pane->focusOnNew(pane->boxes().field(QStringLiteral("Nacion"), QStringLiteral("Nacionalidade")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane);
    resize(380, 340);
}

} // namespace churches
