/*
 * Carries out the maintenance commands: a backup followed by rotation, opening the backup folder,
 * a restore, and starting a calculator. Each reports its failure through ui::dialogs().
 */
#include "MaintenanceTools.h"

#include "Backup.h"
#include "BackupRotation.h"
#include "ShellSettings.h"
#include "TFRestauraBackup.h"
#include "platform/db/Database.h"
#include "platform/os/Paths.h"
#include "platform/os/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace shell {

namespace {

QString backupQuestion()
{
    // The folder path ends with a separator, so the message shows it as a folder.
    return QStringLiteral("DESEJA FAZER O BACKUP AGORA?\nÉ importante ter uma cópia do backup em lugar seguro!\n"
                          "O arquivo será salvo na pasta: ") +
           QDir::toNativeSeparators(os::Paths::backupDir()) + QDir::separator();
}

QString calculatorProgram()
{
    // A configured calculator is used even if it is not on disk. Otherwise the first usual one
    // found on the search path is used, and an empty string is returned when none is found.
    const QString configured = ShellSettings::calculator();
    if (!configured.isEmpty())
        return configured;
    static const QStringList usual{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                   QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                                   QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    for (const QString& name : usual) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

bool backupFromMenu(db::Database& db, QWidget* parent)
{
    Q_UNUSED(parent);
    if (!ui::dialogs().question(backupQuestion()))
        return false;
    QString error;
    QString saved;
    if (!Backup::run(db, &error, &saved)) {
        ui::dialogs().error(error);
        return false;
    }
    // Rotation runs only after run() succeeded, with the archive it saved as the one to keep. The
    // list of deleted names is not shown to the user.
    BackupRotation::prune(os::Paths::backupDir(), saved, BackupRotation::toKeep());
    // A file backup is the data folder; a server's must say which of possibly several databases it holds.
    if (db.location().isServer())
        ui::dialogs().information(QStringLiteral("Cópia de segurança do %1 gravada em %2")
                                      .arg(db.location().describe(), QDir::toNativeSeparators(saved)));
    return true;
}

void openBackupFolder()
{
    os::shell().openPath(os::Paths::ensureDir(os::Paths::backupDir()));
}

bool restoreBackup(db::Database& db, QWidget* parent)
{
    TFRestauraBackup form(&db, parent);
    form.exec();
    // The form is modal, so its answer is read only after exec returns.
    return form.mustRestart();
}

bool startCalculator()
{
    const QString program = calculatorProgram();
    // An empty program skips the start and goes straight to the error.
    if (!program.isEmpty() && os::shell().startProgram(program))
        return true;
    ui::dialogs().error(QStringLiteral("Erro ao executar o programa."));
    return false;
}

} // namespace shell
