/*
 * Writes zip backups of the data folder, plus the photo folder when it lies elsewhere, into the
 * backup folder. run copies the open database into a temporary folder, zips that copy with the
 * rest of the data folder and the photos under a ".parcial" name, reads every entry back while
 * extracting the copy, checks the copy's integrity and tables, and only then renames the archive
 * into place and syncs the folder. runAsIs zips the data folder's files as they stand, with the
 * same read-back but no database check. Each failure throws Failure, caught once per run, which
 * removes the partial file and fills the caller's error message.
 */
#include "Backup.h"

#include "datastore/SystemSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseFileCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerDump.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/os/SafeFiles.h"
#include "platform/os/ZipReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace shell {

namespace {

// Unwinds run() to its single clean-up; the reason completes the user's message.
struct Failure {
    QString reason;
};

// Marked noreturn, so each check can call fail without a return after it.
[[noreturn]] void fail(const QString& reason)
{
    throw Failure{reason};
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

struct Entry {
    QString file; // on disk
    QString name; // inside the archive
};

// The files under `folder`, named "<archiveFolder>/<path inside it>", except those in `skipped`.
QList<Entry> folderFiles(const QString& folder, const QString& archiveFolder, const QStringList& skipped)
{
    const QDir dir(folder);
    QList<Entry> files;
    // Hidden files are included and subfolders are walked at any depth.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Paths are made absolute so they can be compared with the absolute paths in skipped.
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        if (!skipped.contains(path))
            files.append({path, archiveFolder + u'/' + dir.relativeFilePath(path)});
    }
    // Sorting by archive name makes the entry order independent of the order the directory listing
    // returns.
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return files;
}

// Everything else the data folder holds; the live database and its log files are replaced by the copy.
QList<Entry> dataFiles(const QString& dataDir, const QString& livePath, const QString& copyName)
{
    // Example: a live database at /d/x.db skips /d/x.db, /d/x.db-wal, /d/x.db-shm and
    // /d/x.db-journal.
    const QString live = QFileInfo(livePath).absoluteFilePath();
    QList<Entry> files;
    for (const Entry& e : folderFiles(
             dataDir, QFileInfo(dataDir).fileName(),
             {live, live + QStringLiteral("-wal"), live + QStringLiteral("-shm"), live + QStringLiteral("-journal")}))
        if (e.name != copyName)
            files.append(e);
    return files;
}

// The members' photographs, wherever the setting keeps them, as "Fotos/..." (unless they are in the data folder).
QList<Entry> photoFiles(const QString& dataDir)
{
    const QString photos = QFileInfo(datastore::SystemSettings::photoDir()).absoluteFilePath();
    const QString data = QFileInfo(dataDir).absoluteFilePath();
    // Example: with data in /d, photos in /d/Fotos are already in the data entries and are
    // skipped, while /dfotos is kept because the prefix includes the slash.
    if (!QFileInfo(photos).isDir() || photos == data || photos.startsWith(data + u'/'))
        return {};
    return folderFiles(photos, QStringLiteral("Fotos"), {});
}

QString zipError(int code)
{
    zip_error_t error;
    // Turns a libzip error code from zip_open into readable text.
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

void writeArchive(const QString& path, const QList<Entry>& entries)
{
    // libzip keeps the mode of the file it replaces, so the archive is private from its first byte.
    QFile::remove(path); // left by an attempt that did not finish
    if (!os::SafeFiles::createPrivateFile(path))
        fail(QStringLiteral("o arquivo %1 não pôde ser criado.").arg(native(path)));
    int code = 0;
    // ZIP_TRUNCATE reuses the empty private file just created and replaces its contents.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_TRUNCATE, &code);
    if (!zip)
        fail(QStringLiteral("o arquivo %1 não pôde ser criado (%2).").arg(native(path), zipError(code)));
    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_file(zip, QFile::encodeName(entry.file).constData(), 0, 0);
        // The source is freed here because it was not added, then the archive is discarded; the
        // partial file is removed by the caller's catch.
        if (!source || zip_file_add(zip, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            const QString why = QString::fromUtf8(zip_strerror(zip));
            zip_source_free(source);
            zip_discard(zip);
            fail(QStringLiteral("o arquivo %1 não pôde ser incluído (%2).").arg(native(entry.file), why));
        }
    }
    // The files are read only now.
    if (zip_close(zip) != 0) {
        // The message is read before zip_discard, which frees the handle.
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        fail(QStringLiteral("o arquivo %1 não pôde ser gravado (%2).").arg(native(path), why));
    }
    // Privacy is set again after zip_close, and the file is synced to disk before it is checked or
    // renamed.
    if (!os::SafeFiles::makePrivateFile(path) || !os::SafeFiles::syncFile(path))
        fail(QStringLiteral("o arquivo %1 não pôde ser gravado no disco.").arg(native(path)));
}

// Reads every entry back, which makes libzip check each one's checksum, and extracts the database copy.
void extractDatabase(const QString& archive, const QString& copyName, const QString& target)
{
    os::ZipReader zip;
    if (!zip.open(archive))
        fail(
            QStringLiteral("o arquivo %1 gravado não pôde ser reaberto (%2).").arg(native(archive), zip.errorString()));
    bool found = false;
    for (qint64 i = 0; i < zip.count(); ++i) {
        const QString name = zip.name(i);
        // With an empty copyName, as runAsIs passes, no entry is extracted; each is only read
        // through.
        const bool isCopy = !copyName.isEmpty() && name == copyName;
        QFile out(target);
        // The target is opened only for the copy entry, so every other entry is read without an
        // output file.
        if (isCopy && !out.open(QIODevice::WriteOnly))
            fail(QStringLiteral("o arquivo %1 não pôde ser gravado (%2).").arg(native(target), out.errorString()));
        const os::ZipReader::Read read = zip.read(i, isCopy ? &out : nullptr);
        if (read == os::ZipReader::Read::Unreadable)
            fail(QStringLiteral("o conteúdo %1 do arquivo gravado não pôde ser lido (%2).")
                     .arg(name, zip.errorString()));
        // Any outcome other than Done or Unreadable counts as a corrupted entry.
        if (read != os::ZipReader::Read::Done)
            fail(QStringLiteral("o conteúdo %1 do arquivo gravado está corrompido (%2).").arg(name, zip.errorString()));
        found = found || isCopy;
    }
    // With a copyName, an archive lacking that entry is refused even if every entry read back.
    if (!found && !copyName.isEmpty())
        fail(QStringLiteral("o arquivo gravado não contém o banco de dados."));
}

void checkTables(const QStringList& tables)
{
    // A copy lacking either TbCad or TbIgr is refused.
    if (!tables.contains(QStringLiteral("TbCad")) || !tables.contains(QStringLiteral("TbIgr")))
        fail(QStringLiteral("a cópia do banco de dados não contém as tabelas de membros e da igreja."));
}

void checkDatabase(const QString& path)
{
    // The optional lets the check be constructed inside the try while staying usable after it.
    std::optional<db::DatabaseFileCheck> file;
    try {
        file.emplace(path);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("o arquivo %1 não pôde ser aberto (%2).").arg(native(path), e.message()));
    }
    QStringList answer;
    QStringList tables;
    try {
        answer = file->integrityCheck();
        tables = file->tables();
    } catch (const db::DbError& e) {
        fail(QStringLiteral("a cópia do banco de dados não pôde ser lida (%1).").arg(e.message()));
    }
    // isSound judges the integrity answer; its lines are joined with "; " into the message.
    if (!db::DatabaseFileCheck::isSound(answer))
        fail(QStringLiteral("a cópia do banco de dados está corrompida (%1).").arg(answer.join(QStringLiteral("; "))));
    checkTables(tables);
}

void checkServerArchive(const QString& path)
{
    QStringList tables;
    try {
        // A server dump is not opened as a database; only its table list is read and checked.
        tables = db::ServerDump::tables(path);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("a cópia do banco de dados não pôde ser lida (%1).").arg(e.message()));
    }
    checkTables(tables);
}

} // namespace

QString Backup::archiveName(const QDateTime& at, const QString& suffix)
{
    // Example: at 14:05 with suffix "-x" the name ends "-1405-x.zip"; the name changes only once a
    // minute.
    return QStringLiteral("bkp-Sacrium%1-%2%3.zip")
        .arg(at.date().toString(QStringLiteral("yyMMdd")), at.time().toString(QStringLiteral("HHmm")), suffix);
}

bool Backup::runAsIs(QString* error, QString* saved, const QString& suffix)
{
    const QString dataDir = os::Paths::dataDir();
    const QString backupDir = os::Paths::backupDir();
    const QString archive = QDir(backupDir).filePath(archiveName(os::clock().now(), suffix));
    const QString partial = archive + QStringLiteral(".parcial");
    try {
        if (!os::SafeFiles::makePrivateDir(backupDir))
            fail(QStringLiteral("a pasta %1 não pôde ser criada.").arg(native(backupDir)));
        // runAsIs skips nothing, so the live database files go into the archive as they are on
        // disk.
        QList<Entry> entries = folderFiles(dataDir, QFileInfo(dataDir).fileName(), {});
        entries += photoFiles(dataDir);
        writeArchive(partial, entries);
        // An empty copyName makes this a pure read-back of every entry.
        extractDatabase(partial, QString(), QString());
        if (!os::SafeFiles::replace(partial, archive) || !os::SafeFiles::syncFolder(backupDir))
            fail(QStringLiteral("o arquivo %1 não pôde ser gravado.").arg(native(archive)));
        if (saved)
            *saved = archive;
        return true;
    } catch (const Failure& failure) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("Não foi possível criar a cópia de segurança: %1").arg(failure.reason);
        return false;
    }
}

bool Backup::run(db::Database& db, QString* error, QString* saved, const QString& suffix)
{
    const QString dataDir = os::Paths::dataDir();
    const QString backupDir = os::Paths::backupDir();
    const QString archive = QDir(backupDir).filePath(archiveName(os::clock().now(), suffix));
    // Built under another name, so an archive of the same minute survives a failed attempt.
    const QString partial = archive + QStringLiteral(".parcial");
    bool placed = false;
    try {
        // A backup is refused while the database is closed or a transaction is open.
        if (!db.isOpen())
            fail(QStringLiteral("o banco de dados não está aberto."));
        if (db.inTransaction())
            fail(QStringLiteral("há uma gravação em andamento."));
        if (!os::SafeFiles::makePrivateDir(backupDir))
            fail(QStringLiteral("a pasta %1 não pôde ser criada.").arg(native(backupDir)));
        // QTemporaryDir removes its folder when it goes out of scope, also when a Failure is
        // thrown.
        QTemporaryDir work;
        if (!work.isValid())
            fail(QStringLiteral("a pasta temporária não pôde ser criada (%1).").arg(work.errorString()));

        const db::Location& where = db.location();
        // The archive is named after the alias, not after a database name that could hold a path.
        const QString fileName =
            where.isServer() ? where.alias + QStringLiteral(".dump") : QFileInfo(where.path).fileName();
        // Example: data folder "Dados" and file "x.db" give copyName "Dados/x.db", the same name
        // dataFiles leaves out.
        const QString copyName = QFileInfo(dataDir).fileName() + u'/' + fileName;
        try {
            // A DbError from the copy becomes a Failure, so it ends in the single clean-up below.
            db.copyTo(work.filePath(fileName));
        } catch (const db::DbError& e) {
            fail(QStringLiteral("a cópia do banco de dados falhou (%1).").arg(e.message()));
        }
        QList<Entry> entries{{work.filePath(fileName), copyName}};
        // A server database has no live file in the data folder, so an empty path is passed.
        entries += dataFiles(dataDir, where.isServer() ? QString() : where.path, copyName);
        entries += photoFiles(dataDir);
        writeArchive(partial, entries);

        // The copy is extracted to a separate file, so the check reads the bytes stored in the
        // archive, not the first copy.
        const QString check = work.filePath(QStringLiteral("verificacao-") + fileName);
        extractDatabase(partial, copyName, check);
        if (where.isServer())
            checkServerArchive(check);
        else
            checkDatabase(check);

        // One step: an archive of the same minute is either still the old one or already the new one.
        if (!os::SafeFiles::replace(partial, archive))
            fail(QFileInfo::exists(archive)
                     ? QStringLiteral("o arquivo %1 já existe e não pôde ser substituído.").arg(native(archive))
                     : QStringLiteral("o arquivo %1 não pôde ser gravado.").arg(native(archive)));
        // From here a failure also removes the final archive, since it is already in place.
        placed = true;
        if (!os::SafeFiles::syncFolder(backupDir))
            fail(QStringLiteral("a pasta %1 não pôde ser gravada no disco.").arg(native(backupDir)));
        if (saved)
            *saved = archive;
        return true;
    } catch (const Failure& failure) {
        // The partial file is removed in every failure, whether or not it was ever created.
        QFile::remove(partial);
        if (placed) // an archive that may not survive a power cut is not a backup
            QFile::remove(archive);
        if (error)
            *error = QStringLiteral("Não foi possível criar a cópia de segurança: %1").arg(failure.reason);
        return false;
    }
}

} // namespace shell
