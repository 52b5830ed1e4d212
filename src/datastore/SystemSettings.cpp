#include "SystemSettings.h"

#include "platform/os/Settings.h"

namespace datastore {

QString SystemSettings::tablePassword()
{
    return os::Settings::value(QStringLiteral("Database/TablePassword"), QStringLiteral("pirulamo")).toString();
}

QString SystemSettings::initialPassword()
{
    return os::Settings::value(QStringLiteral("Database/InitialPassword"), QStringLiteral("864")).toString();
}

} // namespace datastore
