#pragma once

#include <QString>

namespace shell {

// Values the original main program had built in, kept as settings whose defaults are the original values.
class ShellSettings {
public:
    // The first argument the companion programs require.
    static QString launchToken();
};

} // namespace shell
