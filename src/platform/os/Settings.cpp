/*
 * Reads and writes single keys of one INI file in the configuration folder, opening a fresh
 * QSettings for each call.
 */
#include "Settings.h"

#include "Paths.h"

#include <QSettings>

namespace os {

QString Settings::fileName()
{
    return Paths::configFile(QStringLiteral("Sacrium.ini"));
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue)
{
    QSettings s(fileName(), QSettings::IniFormat);
    return s.value(key, defaultValue);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    // Writing fails while the folder is missing.
    Paths::ensureDir(Paths::configDir());
    QSettings s(fileName(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

} // namespace os
