/*
 * Puts the AccessLog consult-only test in front of editing. lockIfConsultOnly disables controls
 * when a form opens. refuseIfConsultOnly stops one operation and cancels its pending edit.
 * allowGridDelete installs that refusal as a grid's delete guard.
 */
#include "ConsultOnly.h"

#include "AccessLog.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

namespace forms {

bool lockIfConsultOnly(db::Database& db, const QList<QWidget*>& editingControls)
{
    if (!AccessLog::isConsultOnly(db))
        return false;
    ui::dialogs().beep();
    for (QWidget* w : editingControls)
        if (w)
            w->setEnabled(false);
    ui::dialogs().information(QStringLiteral("Somente Consulta!"));
    return true;
}

bool refuseIfConsultOnly(db::Database& db, db::DataSet* pending)
{
    if (!AccessLog::isConsultOnly(db))
        return false;
    ui::dialogs().beep();
    ui::dialogs().information(QStringLiteral("Procedimento não autorizado!"));
    if (pending && pending->isEditing())
        pending->cancel();
    return true;
}

void allowGridDelete(ui::DbGrid* grid, db::Database& db)
{
    grid->setDeleteConfirmation();
    // The guard keeps a reference to db, so the database must outlive the grid.
    grid->addDeleteGuard([&db] { return !refuseIfConsultOnly(db); });
}

} // namespace forms
