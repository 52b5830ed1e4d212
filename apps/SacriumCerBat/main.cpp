#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("SacriumCerBat"));
    try {
        auto database = datastore::openDatabase();
        // The program's forms come later; until then this says plainly what is there.
        QLabel window(QStringLiteral("<h2>Certificado de batismo</h2><p>Banco de dados aberto: %1</p>"
                                     "<p>Este programa ainda não está disponível nesta versão.</p>")
                          .arg(database->location().path.toHtmlEscaped()));
        window.setWindowTitle(QStringLiteral("SacriumCerBat"));
        window.setMargin(24);
        window.show();
        return app.exec();
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return 1;
    }
}
