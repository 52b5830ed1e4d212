/*
 * Builds the sectors window over table TbSetor, ordered by Cod, with a register pane that edits
 * the Cod and Setor fields. A delete is refused when setorDeleteRefusal returns text about the
 * sector being removed.
 */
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
    // A non-empty refusal is shown as a warning, and db::Abort is thrown so the delete does not go
    // ahead. An empty string lets it proceed.
    m_table.onBeforeDelete([](db::DataSet& ds) {
        const QString refusal = setorDeleteRefusal(ds.database(), ds.value(QStringLiteral("Cod")));
        if (refusal.isEmpty())
            return;
        ui::dialogs().warning(refusal);
        throw db::Abort();
    });
    ui::runDbAction([this] { m_table.open(); });

    auto* pane = new forms::RegisterPane(
        dm, m_table, forms::RegisterPane::fullNavigator(),
        {{QStringLiteral("Cod"), QStringLiteral("Cod")}, {QStringLiteral("Setor"), QStringLiteral("Setor")}}, this);
    // A new row puts the cursor in "Código" first, since the key is a number the user types.
    pane->focusOnNew(pane->boxes().field(QStringLiteral("Cod"), QStringLiteral("Código")));
    pane->boxes().field(QStringLiteral("Setor"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane);
    resize(380, 340);
}

} // namespace churches
