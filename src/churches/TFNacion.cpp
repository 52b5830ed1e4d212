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
    ui::runDbAction([this] { m_table.open(); });

    auto* boxes = new QWidget(this);
    forms::FormBuilder b(dm, m_table, boxes);
    boxes->layout()->setContentsMargins(0, 0, 0, 0); // in line with the pane below
    b.field(QStringLiteral("Cod"));
    QWidget* name = b.field(QStringLiteral("Nacion"), QStringLiteral("Nacionalidade"));
    auto* pane = new forms::RegisterPane(
        m_table, forms::RegisterPane::fullNavigator(),
        {{QStringLiteral("Cod"), QStringLiteral("Cod")}, {QStringLiteral("Nacion"), QStringLiteral("Nacion")}}, this);
    pane->focusOnNew(name);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boxes);
    layout->addWidget(pane, 1);
    resize(380, 340);
}

} // namespace churches
