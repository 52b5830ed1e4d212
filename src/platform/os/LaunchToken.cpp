/*
 * Reads the token from the Shell/LaunchToken setting, or a built-in default, and accepts arguments
 * whose second entry matches it.
 */
#include "LaunchToken.h"

#include "Settings.h"

namespace os {

QString LaunchToken::value()
{
    return Settings::value(QStringLiteral("Shell/LaunchToken"), QStringLiteral("LivroChave")).toString();
}

bool LaunchToken::accepts(const QStringList& arguments)
{
    return arguments.size() >= 2 && arguments.at(1) == value();
}

} // namespace os
