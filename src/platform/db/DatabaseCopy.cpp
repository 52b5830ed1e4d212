#include "Database.h"
#include "DbError.h"
#include "ServerDump.h"
#include "SqlError.h"
#include "platform/os/SafeFiles.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace db {

namespace {

using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

DbError engineFailure(sqlite3* handle)
{
    return engineError(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

// The online backup reads through this program's own connection: rows still only in its write-ahead log come along,
// and the other programs need not stop writing.
void copyInto(sqlite3* source, sqlite3* target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        throw engineFailure(target);
    int step = SQLITE_OK;
    for (int attempt = 0; attempt < 50; ++attempt) {
        step = sqlite3_backup_step(backup, -1);
        if (step != SQLITE_BUSY && step != SQLITE_LOCKED)
            break;
        sqlite3_sleep(100); // another program is committing
    }
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) {
        const int code = step != SQLITE_DONE ? step : finish;
        throw engineError(code, QString::fromUtf8(sqlite3_errstr(code)));
    }
    // The copy must stand alone, without a log beside it.
    if (sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw engineFailure(target);
}

} // namespace

void Database::copyTo(const QString& file)
{
    if (!isOpen())
        throw DbError(QStringLiteral("O banco de dados não está aberto."));
    if (inTransaction()) // the copy would take rows not yet committed, or miss what this program is writing
        throw DbError(QStringLiteral("Há uma gravação em andamento."));
    if (m_location.isServer()) {
        ServerDump::write(m_location, file);
        return;
    }
    auto* source = static_cast<sqlite3*>(nativeHandle());
    if (!os::SafeFiles::createPrivateFile(file))
        throw DbError(QStringLiteral("O arquivo %1 não pôde ser criado.").arg(file));
    try {
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        Handle target(opened, &sqlite3_close);
        if (rc != SQLITE_OK)
            throw engineFailure(opened);
        copyInto(source, target.get());
    } catch (const DbError&) {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        throw;
    }
}

} // namespace db
