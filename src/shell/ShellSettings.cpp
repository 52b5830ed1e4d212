#include "ShellSettings.h"

#include "platform/os/Settings.h"

namespace shell {

QString ShellSettings::launchToken()
{
    return os::Settings::value(QStringLiteral("Shell/LaunchToken"), QStringLiteral("LivroChave")).toString();
}

} // namespace shell
