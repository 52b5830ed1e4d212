#pragma once

#include <QString>

namespace ui {
class DbLookupCombo;
}

namespace forms {

class TDm;

// F5 (and the "+" caption) on a code drop-down: opens the code table's form when it is available, then opens
// again the shared tables the form may have closed; the drop-down lists its table again afterwards.
void attachMaintenanceForm(ui::DbLookupCombo* combo, TDm& dm, const QString& formClass);

} // namespace forms
