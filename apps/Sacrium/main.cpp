/*
 * Starts the main program: sets up the application, holds a lock that marks it as running, and
 * rolls back a restore left halfway before anything opens the data. The data location is then
 * checked; if the check finds a problem, the recovery offer decides the exit code and the database
 * is never opened. Otherwise the database is opened and wrapped in the shared data module, a new
 * installation names its church, each area registers its forms, and the maximized menu runs the
 * event loop. A database error in any of these steps shows its message and exits with 1.
 */
#include "agenda/AgendaForms.h"
#include "letters/LetterForms.h"
#include "churches/ChurchForms.h"
#include "community/CommunityForms.h"
#include "datastore/Installation.h"
#include "forms/TDm.h"
#include "meetings/MeetingForms.h"
#include "members/MemberForms.h"
#include "platform/db/DbError.h"
#include "platform/os/Paths.h"
#include "platform/os/ProgramLock.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportForms.h"
#include "shell/Restore.h"
#include "shell/StartupRecovery.h"
#include "shell/TFIdentificacao.h"
#include "shell/TFIgrejaMatriz.h"
#include "shell/TFMenu.h"

#include "platform/ui/Application.h"

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("Sacrium"));
    // Kept as a named local so the lock lives until main returns.
    const os::ProgramLock running(os::Paths::installDir(), QStringLiteral("Sacrium"));
    // A restore the machine stopped halfway goes back to the data it started from.
    shell::Restore::recoverInterrupted();
    const db::Location where = db::Location::resolve(QStringLiteral("Kel280"));
    if (const QString problem = shell::StartupRecovery::problem(where); !problem.isEmpty())
        return shell::StartupRecovery::offer(problem, where) ? 0 : 1;
    try {
        std::unique_ptr<db::Database> database = datastore::openDatabase();
        forms::TDm dm(*database);
        shell::TFIdentificacao::askIfNeeded(dm); // a new installation names its church before the login
        shell::registerProfileForm();
        churches::registerChurchForms();
        members::registerMemberForms();
        reports::registerReportForms();
        meetings::registerMeetingForms();
        community::registerCommunityForms();
        agenda::registerAgendaForms();
        letters::registerLetterForms();
        shell::TFMenu menu(dm);
        menu.showMaximized();
        return app.exec();
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return 1;
    }
}
