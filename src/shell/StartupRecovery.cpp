/*
 * Checks the local database file before opening and offers a backup when it fails. problem runs a
 * quick integrity check and looks for three required tables. offer then finds the first archive
 * that passes verification, asks the user, and runs the restore form.
 */
#include "StartupRecovery.h"

#include "BackupArchive.h"
#include "TFRestauraBackup.h"
#include "platform/db/DatabaseFileCheck.h"
#include "platform/db/DbError.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

QString StartupRecovery::problem(const db::Location& where)
{
    // A server database or an absent file is not checked here and yields no problem.
    if (where.isServer() || !QFileInfo::exists(where.path))
        return {};
    try {
        const db::DatabaseFileCheck file(where.path);
        const QStringList answer = file.quickCheck();
        if (!db::DatabaseFileCheck::isSound(answer))
            return QStringLiteral("O arquivo do banco de dados está danificado (%1).")
                .arg(answer.mid(0, 3).join(QStringLiteral("; ")));
        const QStringList tables = file.tables();
        for (const QString& table : {QStringLiteral("TbCad"), QStringLiteral("TbIgr"), QStringLiteral("TbLogin")})
            if (!tables.contains(table))
                return QStringLiteral("Faltam tabelas no banco de dados (%1).").arg(table);
    } catch (const db::DbError& e) {
        return QStringLiteral("O arquivo do banco de dados não pôde ser lido (%1).").arg(e.message());
    }
    return {};
}

QString StartupRecovery::newestSoundArchive(const db::Location& where)
{
    // Returns the first archive, in archivesIn's order, that verify accepts; a failing one is
    // skipped silently.
    for (const QString& archive : BackupArchive::archivesIn(os::Paths::backupDir())) {
        try {
            BackupArchive::verify(archive, where);
            return archive;
        } catch (const ArchiveError&) {
        }
    }
    return {};
}

bool StartupRecovery::offer(const QString& problem, const db::Location& where)
{
    const QString intro = QStringLiteral("O banco de dados do Sacrium não pode ser aberto.\n%1\n\n").arg(problem);
    const QString archive = newestSoundArchive(where);
    if (archive.isEmpty()) {
        ui::dialogs().error(intro + QStringLiteral("Nenhum backup em ordem foi encontrado na pasta %1. Copie para "
                                                   "ela o backup mais recente que tiver e abra o programa de novo.")
                                        .arg(QDir::toNativeSeparators(os::Paths::backupDir())));
        return false;
    }
    // Verified again to obtain the summary shown in the question.
    const ArchiveSummary summary = BackupArchive::verify(archive, where);
    if (!ui::dialogs().question(intro + QStringLiteral("Deseja restaurar o backup mais recente em ordem, de %1?")
                                            .arg(TFRestauraBackup::describe(summary))))
        return false;
    TFRestauraBackup form(nullptr);
    form.selectArchive(archive);
    form.exec();
    // The form's own outcome decides whether this run ends for a restart.
    return form.mustRestart();
}

} // namespace shell
