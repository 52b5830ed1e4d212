#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("Sacrium"));
    try {
        auto database = datastore::openDatabase();
        database->registerPassword(datastore::SystemSettings::tablePassword());
        db::Table profile(*database, QStringLiteral("TbIgr"));
        profile.open();
        const QString church = profile.asString(QStringLiteral("Igreja"));
        // The main window and its menu come later; until then this says plainly what is there.
        QLabel window(QStringLiteral("<h2>Sacrium</h2><p>%1</p><p>Banco de dados aberto: %2</p>"
                                     "<p>A janela principal ainda não está disponível nesta versão.</p>")
                          .arg(church.toHtmlEscaped(), database->location().path.toHtmlEscaped()));
        window.setWindowTitle(QStringLiteral("Sacrium"));
        window.setMargin(24);
        window.show();
        return app.exec();
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return 1;
    }
}
