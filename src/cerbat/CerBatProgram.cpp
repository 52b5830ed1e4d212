/*
 * Runs the certificate window as a whole program: it checks the launch token, opens the database,
 * shows the window and ends the event loop when the dialog finishes. A db::DbError thrown inside
 * the try is shown and gives exit code 1.
 */
#include "CerBatProgram.h"

#include "TFCerBat.h"
#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "platform/os/LaunchToken.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

namespace cerbat {

int runCerBatProgram(QApplication& app, const QStringList& arguments)
{
    if (!os::LaunchToken::accepts(arguments)) {
        ui::dialogs().information(QStringLiteral("Execute este programa através do Sacrium Sec. Igreja"));
        return 0;
    }
    try {
        std::unique_ptr<db::Database> database = datastore::openDatabase();
        TFCerBat window(*database);
        window.show();
        QObject::connect(&window, &QDialog::finished, &app, &QApplication::quit);
        return app.exec();
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return 1;
    }
}

} // namespace cerbat
