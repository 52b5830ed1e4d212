#include "TFNacion.h"

#include "forms/RegisterPane.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "forms/TDm.h"

#include <QVBoxLayout>

namespace churches {

TFNacion::TFNacion(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_table(dm.database(), QStringLiteral("TbNacion"), this)
{
    setObjectName(QStringLiteral("TFNacion"));
    setWindowTitle(QStringLiteral("Nacionalidade"));
    m_table.setOrder({QStringLiteral("Nacion")});
    ui::runDbAction([this] { m_table.open(); });

    auto* pane = new forms::RegisterPane(
        m_table, forms::RegisterPane::fullNavigator(),
        {{QStringLiteral("Cod"), QStringLiteral("Cod")}, {QStringLiteral("Nacion"), QStringLiteral("Nacion")}}, this);
    ui::DbEdit* code = pane->addBox(QStringLiteral("Cod"), QStringLiteral("Cod"), QStringLiteral("codEdit"));
    code->setFocusPolicy(Qt::NoFocus); // the database numbers the rows
    ui::DbEdit* name =
        pane->addBox(QStringLiteral("Nacionalidade"), QStringLiteral("Nacion"), QStringLiteral("nacionEdit"));
    pane->focusOnNew(name);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane);
    resize(380, 340);
}

} // namespace churches
