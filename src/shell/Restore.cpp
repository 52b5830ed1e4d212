/*
 * Restores a backup archive over the installation's data folder, an optional separate photograph
 * folder and, for a server, the database. The archive is unpacked into a hidden stage folder
 * beside each live folder and checked there. A safety archive of the current data is written and
 * the server dump is loaded. Each folder is then swapped in with a single exchange. Every staged
 * folder gets a mark file before a journal listing the stages is written, and only then are the
 * folders swapped. recoverInterrupted reads that journal to swap back any live folder that still
 * carries the mark. run calls recoverInterrupted both before it starts and after a failure that
 * follows the journal.
 */
#include "Restore.h"

#include "Backup.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerDump.h"
#include "platform/os/Paths.h"
#include "platform/os/ProgramLock.h"
#include "platform/os/SafeFiles.h"
#include "platform/os/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace shell {

namespace {

// A function-local static, built on first use; setStepHook replaces it and reached calls it.
Restore::StepHook& stepHook()
{
    static Restore::StepHook hook;
    return hook;
}

// Does nothing without a hook. Otherwise it is called synchronously, so a hook that throws
// ArchiveError stops run at that step, just as a real failure would.
void reached(RestoreStep step)
{
    if (stepHook())
        stepHook()(step);
}

[[noreturn]] void refuse(const QString& message)
{
    throw ArchiveError{message};
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Left in each restored folder until both are in place, so the next start tells a restored folder from an old one.
const QString kNewMark = QStringLiteral(".restauracao-nova");

QString journalPath()
{
    return QDir(os::Paths::installDir()).filePath(QStringLiteral("restauracao-em-andamento.txt"));
}

// Compares absolute paths: with data /x/dados, photos at /x/dados/fotos give true, but /x/dados2
// gives false because of the appended slash.
bool photosInDataFolder()
{
    const QString photos = QFileInfo(datastore::SystemSettings::photoDir()).absoluteFilePath();
    const QString data = QFileInfo(os::Paths::dataDir()).absoluteFilePath();
    return photos == data || photos.startsWith(data + u'/');
}

// A folder beside `live`, on its file system, where its replacement is prepared.
QString makeStage(const QString& live)
{
    const QFileInfo info(live);
    if (!os::SafeFiles::makePrivateDir(info.absolutePath()))
        refuse(QStringLiteral("A pasta %1 não pôde ser criada.").arg(native(info.absolutePath())));
    // The dot-prefixed name with "-restauracao-" is what isStage and removeLeftStages recognise;
    // it sits beside the live folder so a later exchange stays on one file system.
    QTemporaryDir stage(
        QDir(info.absolutePath()).filePath(u'.' + info.fileName() + QStringLiteral("-restauracao-XXXXXX")));
    if (!stage.isValid())
        refuse(QStringLiteral("A pasta de restauração ao lado de %1 não pôde ser criada (%2).")
                   .arg(native(live), stage.errorString()));
    // Auto-removal is off so the stage outlives this QTemporaryDir and holds the old folder after
    // the swap.
    stage.setAutoRemove(false);
    return stage.path();
}

bool isStage(const QString& path)
{
    // An empty path is rejected because the journal's second line is empty when the photographs
    // are not kept apart.
    return !path.isEmpty() && QFileInfo(path).fileName().contains(QStringLiteral("-restauracao-"));
}

void removeStage(const QString& path)
{
    if (isStage(path))
        QDir(path).removeRecursively();
}

void writeFileOrRefuse(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Created with owner-only permissions; refuses if opening, the full write, the flush or the
    // sync fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.flush() || !os::SafeFiles::syncFile(path))
        refuse(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(native(path)));
}

// One step: `live` becomes what `staged` holds and `staged` what `live` held (nothing when it was missing).
void swapIn(const QString& staged, const QString& live)
{
    // A missing live folder is simply moved into place, so recovery later finds no staged copy to
    // exchange back.
    const bool ok =
        QFileInfo::exists(live) ? os::SafeFiles::exchange(staged, live) : os::SafeFiles::replace(staged, live);
    if (!ok || !os::SafeFiles::syncFolder(QFileInfo(live).absolutePath()))
        refuse(QStringLiteral("A pasta %1 não pôde ser substituída.").arg(native(live)));
}

// Puts a live folder that still carries the new mark back where it came from. False when it could not.
bool swapBack(const QString& staged, const QString& live)
{
    // Without the mark the live folder is the old one, because the swap never happened or was
    // already undone, so there is nothing to do.
    if (!QFileInfo::exists(QDir(live).filePath(kNewMark)))
        return true;
    const bool ok =
        QFileInfo::exists(staged) ? os::SafeFiles::exchange(staged, live) : os::SafeFiles::replace(live, staged);
    // The folder is synced even when the swap failed; either failure makes the result false.
    return os::SafeFiles::syncFolder(QFileInfo(live).absolutePath()) && ok;
}

// Working copies of a restore that stopped before it wrote its journal: they hold nothing the live folders lack.
void removeLeftStages(const QString& live)
{
    const QFileInfo info(live);
    const QString pattern = u'.' + info.fileName() + QStringLiteral("-restauracao-*");
    for (const QFileInfo& stage : QDir(info.absolutePath()).entryInfoList({pattern}, QDir::Dirs | QDir::Hidden))
        removeStage(stage.absoluteFilePath());
}

QString programList(const QStringList& programs)
{
    // Called only with a non-empty list; {A, B, C} gives "os programas A, B e C".
    if (programs.size() == 1)
        return QStringLiteral("o programa ") + programs.first();
    QStringList head = programs;
    const QString last = head.takeLast();
    return QStringLiteral("os programas %1 e %2").arg(head.join(QStringLiteral(", ")), last);
}

} // namespace

const QStringList& Restore::programs()
{
    static const QStringList programs{QStringLiteral("Sacrium"), QStringLiteral("SacriumCreden"),
                                      QStringLiteral("SacriumCerBat"), QStringLiteral("SacriumIndex")};
    return programs;
}

QStringList Restore::runningPrograms()
{
    QStringList others = programs();
    // The program doing the restore is left out so it does not count itself as busy.
    others.removeAll(QCoreApplication::applicationName());
    return os::ProgramLock::running(os::Paths::installDir(), others);
}

QString Restore::suffix()
{
    return QStringLiteral("-antes-da-restauracao");
}

void Restore::setStepHook(StepHook hook)
{
    stepHook() = std::move(hook);
}

RestoreResult Restore::run(const QString& archive, db::Database* current)
{
    // Checked before anything moves, including recovery of an earlier restore.
    if (const QStringList busy = runningPrograms(); !busy.isEmpty())
        refuse(QStringLiteral("Feche %1 antes de restaurar o backup.").arg(programList(busy)));
    // Undoes any earlier stopped restore first, so its journal is not overwritten and lost.
    recoverInterrupted();
    const db::Location where = current ? current->location() : db::Location::resolve(QStringLiteral("Kel280"));
    const QString dataDir = os::Paths::dataDir();
    // A file database must lie directly in the data folder, since only that folder is swapped.
    if (!where.isServer() && QFileInfo(where.path).absolutePath() != QFileInfo(dataDir).absoluteFilePath())
        refuse(QStringLiteral("O banco de dados %1 fica fora da pasta de dados; restaure-o manualmente.")
                   .arg(native(where.path)));
    // Photographs inside the data folder travel with the data swap; only a separate folder gets
    // its own stage.
    const bool photosApart = !photosInDataFolder();
    const QString photoDir = datastore::SystemSettings::photoDir();

    RestoreResult result;
    QString dataStage;
    QString photoStage;
    bool journalWritten = false;
    try {
        dataStage = makeStage(dataDir);
        BackupArchive::unpack(archive, dataStage);
        result.restored = BackupArchive::inspect(archive, dataStage, where);
        const QString newData = QDir(dataStage).filePath(QStringLiteral("Dados"));
        const QString newPhotos = QDir(dataStage).filePath(QStringLiteral("Fotos"));
        reached(RestoreStep::Verified);

        QString error;
        // The suffix keeps the safety archive's name apart from ordinary backups.
        const bool safe = current && current->isOpen() ? Backup::run(*current, &error, &result.safetyArchive, suffix())
                                                       : Backup::runAsIs(&error, &result.safetyArchive, suffix());
        if (!safe)
            refuse(error);
        reached(RestoreStep::SafetyArchived);

        // Closed before anything is replaced, so no file of the old data stays open.
        if (current)
            current->close();
        if (where.isServer()) {
            const QString dump = QDir(dataStage).filePath(BackupArchive::databaseEntry(where));
            try {
                // The server is loaded before any folder swap. The dump file is then deleted so it
                // is not swapped into the data folder.
                db::ServerDump::restore(where, dump);
            } catch (const db::DbError& e) {
                refuse(QStringLiteral("O banco de dados %1 não pôde ser restaurado; ele continua como estava (%2).")
                           .arg(where.describe(), e.message()));
            }
            QFile::remove(dump);
            reached(RestoreStep::DatabaseReplaced);
        }

        if (photosApart) {
            photoStage = makeStage(photoDir);
            const QString staged = QDir(photoStage).filePath(QStringLiteral("Fotos"));
            // Tries to move the unpacked photographs into the photograph stage. If the move fails,
            // the archive is unpacked a second time inside that stage and its data part is
            // dropped. With no photographs in the archive, the stage folder is created empty
            // below.
            if (QFileInfo::exists(newPhotos) && !os::SafeFiles::replace(newPhotos, staged)) {
                // Another file system: unpacked again right there.
                BackupArchive::unpack(archive, photoStage);
                QDir(QDir(photoStage).filePath(QStringLiteral("Dados"))).removeRecursively();
            }
            if (!os::SafeFiles::makePrivateDir(staged))
                refuse(QStringLiteral("A pasta %1 não pôde ser criada.").arg(native(staged)));
            writeFileOrRefuse(QDir(staged).filePath(kNewMark), {});
        }
        // Whether moved or not, the unpacked photographs are dropped from the data stage, since
        // only Dados is swapped into the data folder.
        QDir(newPhotos).removeRecursively();
        // Marks are written before the journal, so every folder recovery may swap back carries
        // one.
        writeFileOrRefuse(QDir(newData).filePath(kNewMark), {});
        // From here on a stop leaves the journal the next start undoes.
        writeFileOrRefuse(journalPath(), (dataStage + u'\n' + photoStage + u'\n').toUtf8());
        journalWritten = true;

        // Data goes first; a stop before the photograph swap leaves the journal, and the next
        // start reverses the data.
        swapIn(newData, dataDir);
        reached(RestoreStep::DataReplaced);
        if (photosApart) {
            swapIn(QDir(photoStage).filePath(QStringLiteral("Fotos")), photoDir);
            reached(RestoreStep::PhotosReplaced);
        }

        // Both in place: the journal goes first, so a stop now keeps the restored data.
        QFile::remove(journalPath());
        os::SafeFiles::syncFolder(os::Paths::installDir());
        // The marks go only after the journal; a stop here leaves marks that recoverInterrupted
        // removes when no journal exists.
        QFile::remove(QDir(dataDir).filePath(kNewMark));
        if (photosApart)
            QFile::remove(QDir(photoDir).filePath(kNewMark));
        // After the swaps the stages hold the old folders and are discarded.
        removeStage(dataStage);
        removeStage(photoStage);
        return result;
    } catch (const ArchiveError&) {
        if (journalWritten) {
            // Puts the old folders back and drops the copies; keeps both when it cannot, for the next start.
            recoverInterrupted();
        } else {
            // Before the journal the live folders are untouched, so dropping the stages is enough.
            removeStage(dataStage);
            removeStage(photoStage);
        }
        // The same ArchiveError reaches the caller after cleanup.
        throw;
    }
}

bool Restore::recoverInterrupted()
{
    const QString dataDir = os::Paths::dataDir();
    const QString photoDir = datastore::SystemSettings::photoDir();
    QFile journal(journalPath());
    // Without a journal, leftover marks and stray stages are cleared and nothing counts as undone.
    if (!journal.open(QIODevice::ReadOnly)) {
        // A restore that ended right after its journal went may have left its marks.
        QFile::remove(QDir(dataDir).filePath(kNewMark));
        QFile::remove(QDir(photoDir).filePath(kNewMark));
        removeLeftStages(dataDir);
        removeLeftStages(photoDir);
        return false;
    }
    // Line one is the data stage and line two the photograph stage; value() gives an empty string
    // for a missing line.
    const QStringList stages = QString::fromUtf8(journal.readAll()).split(u'\n');
    journal.close();
    const QString dataStage = stages.value(0);
    const QString photoStage = stages.value(1);
    bool back = true;
    if (isStage(dataStage))
        back = swapBack(QDir(dataStage).filePath(QStringLiteral("Dados")), dataDir) && back;
    if (isStage(photoStage))
        back = swapBack(QDir(photoStage).filePath(QStringLiteral("Fotos")), photoDir) && back;
    if (!back) // the old data is still in the working copies: kept for the next attempt
        return true;
    removeStage(dataStage);
    removeStage(photoStage);
    QFile::remove(journalPath());
    // Synced so the journal's removal survives a crash.
    os::SafeFiles::syncFolder(os::Paths::installDir());
    return true;
}

bool Restore::restartProgram()
{
    // Starts a new process of this same executable.
    return os::shell().startProgram(QCoreApplication::applicationFilePath());
}

} // namespace shell
