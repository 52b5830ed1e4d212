/*
 * Reads each shell value from the settings store and falls back to a built-in default when the key
 * is absent. The launch token comes from os::LaunchToken instead.
 */
#include "ShellSettings.h"

#include "platform/os/LaunchToken.h"
#include "platform/os/Settings.h"

namespace shell {

QString ShellSettings::launchToken()
{
    return os::LaunchToken::value();
}

QString ShellSettings::calculator()
{
    // No default here: an unset key gives an empty string.
    return os::Settings::value(QStringLiteral("Shell/Calculator")).toString();
}

QString ShellSettings::proposedLoginUser()
{
    return os::Settings::value(QStringLiteral("Login/ProposedUser"), QStringLiteral("sacrium")).toString();
}

QString ShellSettings::proposedLoginPassword()
{
    return os::Settings::value(QStringLiteral("Login/ProposedPassword"), QStringLiteral("864")).toString();
}

QString ShellSettings::supportEmail()
{
    return os::Settings::value(QStringLiteral("Vendor/SupportEmail"), QStringLiteral("suporte@sacrium.com.br"))
        .toString();
}

QString ShellSettings::webSite()
{
    return os::Settings::value(QStringLiteral("Vendor/WebSite"), QStringLiteral("https://www.sacrium.com.br"))
        .toString();
}

QString ShellSettings::helpPage()
{
    return os::Settings::value(QStringLiteral("Vendor/HelpPage"), QStringLiteral("https://www.sacrium.com.br/ajuda"))
        .toString();
}

} // namespace shell
