#include "TempHome.h"

#include "TestDatabase.h"

TempHome::TempHome() : m_previous(qgetenv("SACRIUM_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("SACRIUM_HOME"))
{
    qputenv("SACRIUM_HOME", m_dir.path().toUtf8());
    // On a server run the programs' database is one of the cluster's, fresh for this home.
    if (testdb::onServer())
        testdb::locationFor(QStringLiteral("Kel280"));
}

TempHome::~TempHome()
{
    if (m_hadPrevious)
        qputenv("SACRIUM_HOME", m_previous);
    else
        qunsetenv("SACRIUM_HOME");
}
