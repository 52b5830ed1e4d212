#include "TempHome.h"

TempHome::TempHome() : m_previous(qgetenv("SACRIUM_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("SACRIUM_HOME"))
{
    qputenv("SACRIUM_HOME", m_dir.path().toUtf8());
}

TempHome::~TempHome()
{
    if (m_hadPrevious)
        qputenv("SACRIUM_HOME", m_previous);
    else
        qunsetenv("SACRIUM_HOME");
}
