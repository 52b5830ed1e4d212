/*
 * Starts the credential program. It refuses to run unless the launch arguments carry an accepted
 * token. Otherwise it opens the database, builds the data module and the credential window over
 * it, and runs the event loop until that window finishes. A database error raised during any of
 * these steps is shown to the user and ends the program with exit code 1.
 */
#include "CredenProgram.h"

#include "TFCartMem.h"
#include "datastore/Installation.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/os/LaunchToken.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

namespace creden {

int runCredenProgram(QApplication& app, const QStringList& arguments)
{
    if (!os::LaunchToken::accepts(arguments)) {
        ui::dialogs().information(QStringLiteral("Execute este programa através do : Sacrium Secretaria de Igreja"));
        // A refused launch still ends with exit code 0 once the message has been shown.
        return 0;
    }
    app.setApplicationDisplayName(QStringLiteral("Credencial"));
    try {
        std::unique_ptr<db::Database> database = datastore::openDatabase();
        forms::TDm dm(*database);
        TFCartMem window(dm);
        window.show();
        // Closing the dialog quits the application, so app.exec returns when the window is done.
        QObject::connect(&window, &QDialog::finished, &app, &QApplication::quit);
        return app.exec();
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return 1;
    }
}

} // namespace creden
