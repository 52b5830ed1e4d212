#include "creden/CredenProgram.h"
#include "platform/os/Paths.h"
#include "platform/os/ProgramLock.h"
#include "platform/ui/AppSetup.h"

#include "platform/ui/Application.h"

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("SacriumCreden"));
    // Seen by a restore of the data, which waits for this program to close.
    const os::ProgramLock running(os::Paths::installDir(), QStringLiteral("SacriumCreden"));
    return creden::runCredenProgram(app, app.arguments());
}
