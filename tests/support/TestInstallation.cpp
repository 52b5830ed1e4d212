/*
 * Builds a test installation and installs the test's doubles as the services. The destructor
 * undoes them and closes the database before the home is removed.
 */
#include "TestInstallation.h"

#include "InstallationTemplate.h"

#include "datastore/SystemSettings.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/ScriptedDialogs.h"

// m_home is declared before m_db, so SACRIUM_HOME already points at the temporary folder when
// openInstalledCopy works out its target.
TestInstallation::TestInstallation(ui::ScriptedDialogs& dialogs, const os::Clock* clock, os::Shell* shell)
    : m_db(openInstalledCopy()), m_clockInstalled(clock), m_shellInstalled(shell)
{
    m_db->registerPassword(datastore::SystemSettings::tablePassword());
    dialogs.clear();
    ui::setDialogs(&dialogs);
    if (clock)
        os::setClock(clock);
    if (shell)
        os::setShell(shell);
}

TestInstallation::~TestInstallation()
{
    ui::setDialogs(nullptr);
    if (m_clockInstalled)
        os::setClock(nullptr);
    if (m_shellInstalled)
        os::setShell(nullptr);
    m_db.reset(); // before the folder it lives in
}
