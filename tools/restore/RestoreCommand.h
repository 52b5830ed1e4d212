#pragma once

#include <QStringList>
#include <QTextStream>

// The administrator's way to check and restore a backup without the main program: "--verificar ARQUIVO" and
// "--restaurar ARQUIVO --instalacao PASTA", with the checks and the safety archive of the menu's restore.
// Returns the exit code: 0 done, 1 refused, 2 wrong use.
int runRestoreCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
