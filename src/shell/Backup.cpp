#include "Backup.h"

#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/RawAccess.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <memory>

namespace shell {

namespace {

using SqliteHandle = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// Unwinds run() to its single clean-up; the reason completes the user's message.
struct Failure {
    QString reason;
};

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

SqliteHandle openSqlite(const QString& path)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteHandle owned(handle, &sqlite3_close);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("o arquivo %1 não pôde ser aberto (%2).")
                 .arg(native(path), QString::fromUtf8(sqlite3_errmsg(handle))));
    return owned;
}

QStringList column(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(QStringLiteral("a cópia do banco de dados não pôde ser lida (%1).")
                 .arg(QString::fromUtf8(sqlite3_errmsg(handle))));
    QStringList values;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        values.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("a cópia do banco de dados não pôde ser lida (%1).").arg(message));
    return values;
}

// The online backup reads through the program's own connection: rows still only in its write-ahead log come
// along, and the other programs need not stop writing.
void copyDatabase(sqlite3* source, const QString& target)
{
    SqliteHandle dest = openSqlite(target);
    sqlite3_backup* backup = sqlite3_backup_init(dest.get(), "main", source, "main");
    if (!backup)
        fail(QStringLiteral("a cópia do banco de dados falhou (%1).")
                 .arg(QString::fromUtf8(sqlite3_errmsg(dest.get()))));
    int step = SQLITE_OK;
    for (int attempt = 0; attempt < 50; ++attempt) {
        step = sqlite3_backup_step(backup, -1);
        if (step != SQLITE_BUSY && step != SQLITE_LOCKED)
            break;
        sqlite3_sleep(100); // another program is committing
    }
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK)
        fail(QStringLiteral("a cópia do banco de dados falhou (%1).")
                 .arg(QString::fromUtf8(sqlite3_errstr(step != SQLITE_DONE ? step : finish))));
    // The archived file must stand alone, without a log beside it.
    column(dest.get(), "PRAGMA journal_mode=DELETE");
}

// Everything else the data folder holds; the live database and its log files are replaced by the copy.
QList<Entry> dataFiles(const QString& dataDir, const QString& livePath, const QString& copyName)
{
    const QString live = QFileInfo(livePath).absoluteFilePath();
    const QStringList skipped{live, live + QStringLiteral("-wal"), live + QStringLiteral("-shm"),
                              live + QStringLiteral("-journal")};
    const QDir dir(dataDir);
    const QString folder = QFileInfo(dataDir).fileName();
    QList<Entry> files;
    QDirIterator it(dataDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        const QString name = folder + u'/' + dir.relativeFilePath(path);
        if (!skipped.contains(path) && name != copyName)
            files.append({path, name});
    }
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return files;
}

QString zipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

void writeArchive(const QString& path, const QList<Entry>& entries)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        fail(QStringLiteral("o arquivo %1 não pôde ser criado (%2).").arg(native(path), zipError(code)));
    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_file(zip, QFile::encodeName(entry.file).constData(), 0, 0);
        if (!source || zip_file_add(zip, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            const QString why = QString::fromUtf8(zip_strerror(zip));
            zip_source_free(source);
            zip_discard(zip);
            fail(QStringLiteral("o arquivo %1 não pôde ser incluído (%2).").arg(native(entry.file), why));
        }
    }
    // The files are read only now.
    if (zip_close(zip) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        fail(QStringLiteral("o arquivo %1 não pôde ser gravado (%2).").arg(native(path), why));
    }
}

// Reads every entry back, which makes libzip check each one's checksum, and extracts the database copy.
void extractDatabase(const QString& archive, const QString& copyName, const QString& target)
{
    int code = 0;
    zip_t* opened = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!opened)
        fail(QStringLiteral("o arquivo %1 gravado não pôde ser reaberto (%2).").arg(native(archive), zipError(code)));
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(opened, &zip_discard);
    bool found = false;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip.get(), i, ZIP_FL_ENC_GUESS));
        const bool isCopy = name == copyName;
        QFile out(target);
        if (isCopy && !out.open(QIODevice::WriteOnly))
            fail(QStringLiteral("o arquivo %1 não pôde ser gravado (%2).").arg(native(target), out.errorString()));
        zip_file_t* file = zip_fopen_index(zip.get(), i, 0);
        if (!file)
            fail(QStringLiteral("o conteúdo %1 do arquivo gravado não pôde ser lido (%2).")
                     .arg(name, QString::fromUtf8(zip_strerror(zip.get()))));
        char buffer[65536];
        zip_int64_t n;
        bool ok = true;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            if (isCopy && out.write(buffer, n) != n)
                ok = false;
        const QString why = QString::fromUtf8(zip_file_strerror(file));
        if (zip_fclose(file) != 0 || n < 0)
            ok = false;
        if (!ok)
            fail(QStringLiteral("o conteúdo %1 do arquivo gravado está corrompido (%2).").arg(name, why));
        found = found || isCopy;
    }
    if (!found)
        fail(QStringLiteral("o arquivo gravado não contém o banco de dados."));
}

void checkDatabase(const QString& path)
{
    SqliteHandle handle = openSqlite(path);
    // The indexes on names use the Portuguese ordering; the check needs it to read them.
    db::Collation::registerOn(handle.get());
    const QStringList result = column(handle.get(), "PRAGMA integrity_check");
    if (result != QStringList{QStringLiteral("ok")})
        fail(QStringLiteral("a cópia do banco de dados está corrompida (%1).").arg(result.join(QStringLiteral("; "))));
    const QStringList tables =
        column(handle.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('TbCad', 'TbIgr')");
    if (tables.size() != 2)
        fail(QStringLiteral("a cópia do banco de dados não contém as tabelas de membros e da igreja."));
}

} // namespace

QString Backup::archiveName(const QDateTime& at)
{
    return QStringLiteral("bkp-Sacrium%1-%2.zip")
        .arg(at.date().toString(QStringLiteral("yyMMdd")), at.time().toString(QStringLiteral("HHmm")));
}

bool Backup::run(db::Database& db, QString* error)
{
    const QString dataDir = os::Paths::dataDir();
    const QString backupDir = os::Paths::backupDir();
    const QString archive = QDir(backupDir).filePath(archiveName(os::clock().now()));
    // Built under another name, so an archive of the same minute survives a failed attempt.
    const QString partial = archive + QStringLiteral(".parcial");
    try {
        auto* source = static_cast<sqlite3*>(db.isOpen() ? db::RawAccess::nativeHandle(db) : nullptr);
        if (!source)
            fail(QStringLiteral("o banco de dados não está aberto."));
        if (db.inTransaction())
            fail(QStringLiteral("há uma gravação em andamento."));
        os::Paths::ensureDir(backupDir);
        if (!QFileInfo(backupDir).isDir())
            fail(QStringLiteral("a pasta %1 não pôde ser criada.").arg(native(backupDir)));
        QTemporaryDir work;
        if (!work.isValid())
            fail(QStringLiteral("a pasta temporária não pôde ser criada (%1).").arg(work.errorString()));

        const QString fileName = QFileInfo(db.location().path).fileName();
        const QString copyName = QFileInfo(dataDir).fileName() + u'/' + fileName;
        copyDatabase(source, work.filePath(fileName));
        QList<Entry> entries{{work.filePath(fileName), copyName}};
        entries += dataFiles(dataDir, db.location().path, copyName);
        writeArchive(partial, entries);

        const QString check = work.filePath(QStringLiteral("verificacao-") + fileName);
        extractDatabase(partial, copyName, check);
        checkDatabase(check);

        if (QFileInfo::exists(archive) && !QFile::remove(archive))
            fail(QStringLiteral("o arquivo %1 já existe e não pôde ser substituído.").arg(native(archive)));
        if (!QFile::rename(partial, archive))
            fail(QStringLiteral("o arquivo %1 não pôde ser gravado.").arg(native(archive)));
        return true;
    } catch (const Failure& failure) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("Não foi possível criar a cópia de segurança: %1").arg(failure.reason);
        return false;
    }
}

} // namespace shell
