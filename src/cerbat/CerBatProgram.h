#pragma once

#include <QStringList>

class QApplication;

namespace cerbat {

// The certificate program from its command line to its end: without the launch token it says how it must be
// started and ends before it opens the database. Returns the exit code.
int runCerBatProgram(QApplication& app, const QStringList& arguments);

} // namespace cerbat
