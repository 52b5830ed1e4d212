#include "indextool/TFIndex.h"
#include "indextool/ToolDatabase.h"
#include "platform/os/Paths.h"
#include "platform/os/ProgramLock.h"
#include "platform/ui/AppSetup.h"

#include "platform/ui/Application.h"

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("Sacrium Index"));
    // Seen by a restore of the data, which waits for this program to close.
    const os::ProgramLock running(os::Paths::installDir(), QStringLiteral("SacriumIndex"));
    const std::unique_ptr<db::Database> database = indextool::openToolDatabase();
    if (!database)
        return 1;
    indextool::TFIndex window(*database);
    window.show();
    return app.exec();
}
