#pragma once

class QWidget;

namespace db {
class Database;
}

namespace shell {

// Ferramentas > "Backup" and the toolbar's "Backup": asks, then writes the archive. True when it was written;
// the caller then closes the main window. On failure the user is told and the program stays open.
bool backupFromMenu(db::Database& db, QWidget* parent = nullptr);

// Ferramentas > "Abrir Pasta de Backup's".
void openBackupFolder();

// Ferramentas > "Restaurar Backup": true when this run must end because the program was started again on the
// restored data.
bool restoreBackup(db::Database& db, QWidget* parent = nullptr);

// Ferramentas > "Calculadora": the configured calculator, or the first usual one on the search path.
bool startCalculator();

} // namespace shell
