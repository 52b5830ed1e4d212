/*
 * Derives every folder from installDir(), which reads SACRIUM_HOME again on each call, so changing
 * the variable moves all later paths; configuration files sit directly in the installation folder.
 */
#include "Paths.h"

#include "SafeFiles.h"

#include <QDir>
#include <QStandardPaths>

namespace os {

QString Paths::installDir()
{
    const QString home = qEnvironmentVariable("SACRIUM_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When no writable data location is reported, the Sacrium folder goes under the home folder.
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("Sacrium"));
}

QString Paths::dataDir()
{
    return QDir(installDir()).filePath(QStringLiteral("Dados"));
}
QString Paths::backupDir()
{
    return QDir(installDir()).filePath(QStringLiteral("Backup"));
}
QString Paths::configDir()
{
    return installDir();
}
QString Paths::configFile(const QString& fileName)
{
    return QDir(configDir()).filePath(fileName);
}

QString Paths::ensureDir(const QString& path)
{
    SafeFiles::makePrivateDir(path);
    return path;
}

} // namespace os
