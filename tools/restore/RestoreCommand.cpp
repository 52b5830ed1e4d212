/*
 * Implements the stand-alone backup check and restore. Arguments must ask for exactly one of
 * --verificar or --restaurar, and a restore also needs --instalacao. Otherwise the usage is
 * printed and the result is 2. The installation folder is exported as SACRIUM_HOME before the
 * "Kel280" location is resolved. A restore first recovers any interrupted restore, then opens the
 * current database when it looks usable, so Restore::run can take its safety archive from it. A
 * refused archive gives 1.
 */
#include "RestoreCommand.h"

#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "shell/BackupArchive.h"
#include "shell/Restore.h"
#include "shell/StartupRecovery.h"
#include "shell/TFRestauraBackup.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

QString usage()
{
    return QStringLiteral("Uso: sacrium-restore --verificar ARQUIVO [--instalacao PASTA]\n"
                          "     sacrium-restore --restaurar ARQUIVO --instalacao PASTA\n");
}

} // namespace

int runRestoreCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption verify(QStringLiteral("verificar"), QStringLiteral("Verifica um backup."),
                                    QStringLiteral("arquivo"));
    const QCommandLineOption restore(QStringLiteral("restaurar"), QStringLiteral("Restaura um backup."),
                                     QStringLiteral("arquivo"));
    const QCommandLineOption install(QStringLiteral("instalacao"), QStringLiteral("A pasta da instalação."),
                                     QStringLiteral("pasta"));
    parser.addOptions({verify, restore, install});
    // isSet(verify) == isSet(restore) catches both of the usage errors where neither or both are
    // given.
    if (!parser.parse(arguments) || parser.isSet(verify) == parser.isSet(restore) ||
        (parser.isSet(restore) && !parser.isSet(install))) {
        err << usage();
        return 2;
    }
    // Everything the programs find through the installation folder (data, backups, settings) is found there.
    if (parser.isSet(install))
        qputenv("SACRIUM_HOME", QFile::encodeName(QDir(parser.value(install)).absolutePath()));
    // Resolved only after SACRIUM_HOME is set, so it names the database of the chosen
    // installation.
    const db::Location where = db::Location::resolve(QStringLiteral("Kel280"));
    try {
        if (parser.isSet(verify)) {
            // Verifying changes nothing and returns 0 with the archive's description.
            const shell::ArchiveSummary summary = shell::BackupArchive::verify(parser.value(verify), where);
            out << QStringLiteral("Backup em ordem: %1\n").arg(shell::TFRestauraBackup::describe(summary));
            return 0;
        }
        // Any interrupted restore is recovered before the current database is looked at.
        shell::Restore::recoverInterrupted();
        // The safety archive comes from the database when it opens; otherwise the files go as they lie.
        std::unique_ptr<db::Database> current;
        // The database is opened only when startup recovery reports no problem and there is
        // something to open: a server, or an existing file.
        if (shell::StartupRecovery::problem(where).isEmpty() && (where.isServer() || QFileInfo::exists(where.path))) {
            try {
                // A DbError while opening is swallowed, which leaves current null.
                current = datastore::openDatabase(QStringLiteral("Kel280"), db::OpenMode::MustExist);
            } catch (const db::DbError&) {
            }
        }
        const shell::RestoreResult result = shell::Restore::run(parser.value(restore), current.get());
        out << QStringLiteral("Backup de %1 restaurado em %2.\nOs dados anteriores foram guardados em %3\n")
                   .arg(shell::TFRestauraBackup::describe(result.restored),
                        QDir::toNativeSeparators(QDir(parser.value(install)).absolutePath()),
                        QDir::toNativeSeparators(result.safetyArchive));
        return 0;
    } catch (const shell::ArchiveError& e) {
        // Only ArchiveError is turned into exit code 1 here.
        err << e.message << u'\n';
        return 1;
    }
}
