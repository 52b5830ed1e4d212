#pragma once

#include <QList>

class QWidget;

namespace db {
class Database;
class DataSet;
} // namespace db

namespace ui {
class DbGrid;
}

namespace forms {

// The consult-only test with the two reactions every editing form uses; the test itself reads the access log's
// last row again each time (AccessLog::isConsultOnly).

// At a form's opening or activation: in consult-only mode beeps, disables `editingControls` and shows
// "Somente Consulta!". Returns true when the run is consult-only.
bool lockIfConsultOnly(db::Database& db, const QList<QWidget*>& editingControls);

// Before a save, delete or post: in consult-only mode beeps, shows "Procedimento não autorizado!" and cancels
// the pending change of `pending` (when given and editing). Returns true when the operation must stop.
bool refuseIfConsultOnly(db::Database& db, db::DataSet* pending = nullptr);

// Lets Ctrl+Delete on `grid` delete its current row after the grid's standard question; a consult-only run is
// refused before anything is asked.
void allowGridDelete(ui::DbGrid* grid, db::Database& db);

} // namespace forms
