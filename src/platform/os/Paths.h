#pragma once

#include <QString>

namespace os {

// Where the programs keep what they write and read by default. SACRIUM_HOME, when set, is the installation
// folder (tests point it at a temporary folder); otherwise it is the user's data location.
class Paths {
public:
    static QString installDir();
    static QString dataDir();                           // <install>/Dados
    static QString backupDir();                         // <install>/Backup
    static QString configDir();                         // where the INI files live (the installation folder)
    static QString configFile(const QString& fileName); // <config>/<fileName>
    static QString ensureDir(const QString& path);      // creates it (private) when missing, returns it
};

} // namespace os
