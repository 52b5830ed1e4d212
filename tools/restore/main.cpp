/*
 * Runs the restore command on the process arguments, printing to stdout and stderr, and returns
 * its exit code.
 */
#include "RestoreCommand.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sacrium-restore"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // QCommandLineParser::parse treats the first argument as the program name, so the full
    // argument list is passed.
    return runRestoreCommand(QCoreApplication::arguments(), out, err);
}
