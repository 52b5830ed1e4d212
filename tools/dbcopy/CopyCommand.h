#pragma once

#include <QString>
#include <QTextStream>

// The copy tool's whole run: opens both databases, copies, verifies and reports. The source must exist; a target
// file that does not exist yet is created, and removed again when the copy fails. Returns the exit code: 0 copied
// and verified, 1 refused or failed (the reason on `err`).
int runCopy(const QString& source, const QString& target, QTextStream& out, QTextStream& err);
