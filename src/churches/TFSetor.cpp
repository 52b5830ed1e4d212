#include "TFSetor.h"

#include "ReferenceUsage.h"
#include "forms/FormBuilder.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QVBoxLayout>

namespace churches {

TFSetor::TFSetor(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_table(dm.database(), QStringLiteral("TbSetor"), this)
{
    setObjectName(QStringLiteral("TFSetor"));
    setWindowTitle(QStringLiteral("Setores"));
    m_table.setOrder({QStringLiteral("Cod")});
    m_table.onBeforeDelete([](db::DataSet& ds) {
        const QString refusal = setorDeleteRefusal(ds.database(), ds.value(QStringLiteral("Cod")));
        if (refusal.isEmpty())
            return;
        ui::dialogs().warning(refusal);
        throw db::Abort();
    });
    ui::runDbAction([this] { m_table.open(); });

    auto* boxes = new QWidget(this);
    forms::FormBuilder b(dm, m_table, boxes);
    boxes->layout()->setContentsMargins(0, 0, 0, 0); // in line with the pane below
    QWidget* code = b.field(QStringLiteral("Cod"), QStringLiteral("Código"));
    b.field(QStringLiteral("Setor"));
    auto* pane = new forms::RegisterPane(
        m_table, forms::RegisterPane::fullNavigator(),
        {{QStringLiteral("Cod"), QStringLiteral("Cod")}, {QStringLiteral("Setor"), QStringLiteral("Setor")}}, this);
    pane->focusOnNew(code);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boxes);
    layout->addWidget(pane, 1);
    resize(380, 340);
}

} // namespace churches
