/*
 * Finds and starts the companion programs by name, passing them the launch token from
 * ShellSettings.
 */
#include "CompanionProgram.h"

#include "ShellSettings.h"
#include "platform/os/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

namespace {

QString executableName(const QString& programName)
{
#ifdef Q_OS_WIN
    return programName + QStringLiteral(".exe");
#else
    return programName;
#endif
}

bool isProgram(const QString& path)
{
    // isExecutable passes over a file of that name that lacks execute permission, so the search
    // moves on to the next candidate.
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString CompanionProgram::locate(const QString& programName)
{
    // On Windows the name gains ".exe", so both the folder checks and the search-path lookup look
    // for that file.
    const QString file = executableName(programName);
    const QDir here(QCoreApplication::applicationDirPath());
    // In a build tree each program has its own folder beside the main program's.
    for (const QString& candidate :
         {here.filePath(file), here.filePath(QStringLiteral("../%1/%2").arg(programName, file))})
        if (isProgram(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    // findExecutable returns an empty string when nothing on the search path matches.
    const QString onPath = QStandardPaths::findExecutable(file);
    return onPath.isEmpty() ? file : onPath;
}

bool CompanionProgram::start(const QString& programName)
{
    // A failed start shows an information box, not an error box, and returns false.
    if (os::shell().startProgram(locate(programName), {ShellSettings::launchToken()}))
        return true;
    ui::dialogs().information(QStringLiteral("Erro ao executar o programa."));
    return false;
}

} // namespace shell
