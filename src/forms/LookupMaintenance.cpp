/*
 * Gives a code drop-down an F5 action that opens the named form through the registry and then
 * reopens the data module's closed shared tables. The QPointer turns the action into a no-op once
 * the drop-down has been destroyed.
 */
#include "LookupMaintenance.h"

#include "FormRegistry.h"
#include "TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbLookupCombo.h"

#include <QPointer>

namespace forms {

void attachMaintenanceForm(ui::DbLookupCombo* combo, TDm& dm, const QString& formClass)
{
    QPointer<ui::DbLookupCombo> guarded(combo);
    combo->setMaintenanceForm([guarded, &dm, formClass] {
        if (!guarded)
            return;
        FormRegistry::open(formClass, FormRequest{dm, guarded->window(), {}});
        ui::runDbAction([&dm] { dm.reopenSharedTables(); });
    });
}

} // namespace forms
