#pragma once

#include <QString>
#include <QStringList>

// The permission bits as `ls -l` shows them in octal; -1 when the path is not there.
int fileMode(const QString& path);

// Every file and folder under `folder`, relative to it, sorted.
QStringList entriesUnder(const QString& folder);
