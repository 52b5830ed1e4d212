#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Table.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/PlaceholderWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("Sacrium"));
    std::unique_ptr<db::Database> database;
    // The main window and its menu come later; until then the program says plainly what is there.
    return ui::runPlaceholderWindow(app, [&database] {
        database = datastore::openDatabase();
        database->registerPassword(datastore::SystemSettings::tablePassword());
        db::Table profile(*database, QStringLiteral("TbIgr"));
        profile.open();
        return QStringLiteral("<h2>Sacrium</h2><p>%1</p><p>Banco de dados aberto: %2</p>"
                              "<p>A janela principal ainda não está disponível nesta versão.</p>")
            .arg(profile.asString(QStringLiteral("Igreja")).toHtmlEscaped(), database->location().path.toHtmlEscaped());
    });
}
