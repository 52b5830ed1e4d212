/*
 * Reads configurable values from the application settings. Each one falls back to a built-in
 * default when its setting is unset.
 */
#include "SystemSettings.h"

#include "platform/os/Paths.h"
#include "platform/os/Settings.h"

#include <QDir>

namespace datastore {

QString SystemSettings::tablePassword()
{
    return os::Settings::value(QStringLiteral("Database/TablePassword"), QStringLiteral("pirulamo")).toString();
}

QString SystemSettings::photoDir()
{
    const QString configured = os::Settings::value(QStringLiteral("Members/PhotoFolder")).toString();
    // An unset or empty folder setting gives a "Fotos" folder inside the installation directory.
    return configured.isEmpty() ? QDir(os::Paths::installDir()).filePath(QStringLiteral("Fotos")) : configured;
}

QString SystemSettings::initialPassword()
{
    return os::Settings::value(QStringLiteral("Database/InitialPassword"), QStringLiteral("864")).toString();
}

} // namespace datastore
