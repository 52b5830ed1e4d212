#include "datastore/Installation.h"
#include "platform/os/Paths.h"
#include "platform/os/ProgramLock.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/PlaceholderWindow.h"

#include "platform/ui/Application.h"

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("SacriumCerBat"));
    // Seen by a restore of the data, which waits for this program to close.
    const os::ProgramLock running(os::Paths::installDir(), QStringLiteral("SacriumCerBat"));
    std::unique_ptr<db::Database> database;
    // The program's forms come later; until then it says plainly what is there.
    return ui::runPlaceholderWindow(app, [&database] {
        database = datastore::openDatabase();
        return QStringLiteral("<h2>Certificado de batismo</h2><p>Banco de dados aberto: %1</p>"
                              "<p>Este programa ainda não está disponível nesta versão.</p>")
            .arg(database->location().path.toHtmlEscaped());
    });
}
