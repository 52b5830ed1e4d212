/*
 * Runs the copy tool end to end. Both addresses are parsed and compared, the source is opened as
 * an existing database, and the target is opened or created. db::DatabaseTransfer::copy then moves
 * the tables, while a progress line updates on err and one tally per table, with a checksum
 * prefix, goes to out. Any DbError ends the run with exit code 1, and a target file this run
 * created is closed and deleted together with its side files.
 */
#include "CopyCommand.h"

#include "DatabaseAddress.h"

#include "datastore/Schema.h"
#include "datastore/SystemSettings.h"
#include "platform/db/DatabaseTransfer.h"
#include "platform/db/DbError.h"

#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace {

std::unique_ptr<db::Database> openDatabase(const db::Location& where, db::OpenMode mode)
{
    // Both databases use the application schema, and both expect and register the settings' table
    // password before opening.
    auto database = std::make_unique<db::Database>(where, datastore::schema());
    database->setExpectedPassword(datastore::SystemSettings::tablePassword());
    database->registerPassword(datastore::SystemSettings::tablePassword());
    database->open({}, {}, mode); // a new target gets the tables only: the installation rows come from the source
    return database;
}

void removeFile(const QString& path)
{
    // Removes the database file and its -wal, -shm and -journal companions. A companion that does
    // not exist just makes QFile::remove fail, with nothing else happening.
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

} // namespace

int runCopy(const QString& sourceText, const QString& targetText, QTextStream& out, QTextStream& err)
{
    std::unique_ptr<db::Database> target;
    bool createdFile = false;
    try {
        const db::Location from = DatabaseAddress::parse(sourceText);
        const db::Location to = DatabaseAddress::parse(targetText);
        // The check runs before anything is opened, so copying a database onto itself never
        // creates or touches a file.
        if (DatabaseAddress::same(from, to))
            throw db::DbError(QStringLiteral("A origem e o destino são o mesmo banco de dados."));
        // A missing source file gets its own message, naming the path, before any open is tried.
        if (!from.isServer() && !QFile::exists(from.path))
            throw db::DbError(QStringLiteral("O arquivo %1 não existe.").arg(from.path));
        const auto source = openDatabase(from, db::OpenMode::MustExist);
        target = openDatabase(to, db::OpenMode::CreateIfMissing);
        // Recorded right after opening, so that only a file created by this run is deleted on
        // failure. Server targets are never removed.
        createdFile = !to.isServer() && target->wasCreated();
        out << QStringLiteral("Copiando %1 para %2\n").arg(from.describe(), to.describe()) << Qt::flush;

        QElapsedTimer timer;
        timer.start();
        const auto progress = [&err](const QString& table, qint64 done, qint64 total) {
            // The leading carriage return rewrites the same terminal line, and a newline ends it
            // once the table is done.
            err << QStringLiteral("\r%1: %2 de %3 registro(s)").arg(table).arg(done).arg(total);
            if (done == total)
                err << u'\n';
            err.flush();
        };
        const QList<db::TableTally> tallies = db::DatabaseTransfer::copy(*source, *target, progress);
        qint64 rows = 0;
        for (const db::TableTally& t : tallies) {
            // Prints the table name left-aligned in 14 columns, the row count right-aligned in 9,
            // and the first 16 characters of the checksum.
            out << QStringLiteral("%1 %2 registro(s)  %3\n")
                       .arg(t.table, -14)
                       .arg(t.rows, 9)
                       .arg(QString::fromLatin1(t.checksum.left(16)));
            rows += t.rows;
        }
        out << QStringLiteral("Cópia conferida: %1 tabelas, %2 registros, em %3 s.\n")
                   .arg(tallies.size())
                   .arg(rows)
                   .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
        return 0;
    } catch (const db::DbError& e) {
        if (target && createdFile) {
            const QString path = target->location().path;
            // The database is closed first, so its file can then be deleted.
            target.reset();
            removeFile(path);
        }
        err << QStringLiteral("Erro: %1\n").arg(e.message()) << Qt::flush;
        return 1;
    }
}
