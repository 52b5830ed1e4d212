#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Database;
}

namespace shell {

// The backup of the data folder and the members' photographs ("Fotos/") into a dated zip archive in the backup folder.
// The database goes in as a consistent copy taken from the open connection, so the program need not close its tables
// first; a database on a server goes in as pg_dump's archive ("Dados/Kel280.dump"), which pg_restore must list with the
// members' and the church's tables before the backup counts.
class Backup {
public:
    // "bkp-SacriumYYMMDD-HHMM.zip"
    static QString archiveName(const QDateTime& at, const QString& suffix = {});

    // Writes and verifies the archive named after os::clock().now(); it is private to the user and on disk before it
    // takes its name, then in `saved`. On failure nothing is left in the backup folder and `error` (when given) holds
    // the message for the user.
    // A `suffix` tells archives made for another reason apart ("-antes-da-restauracao").
    static bool run(db::Database& db, QString* error = nullptr, QString* saved = nullptr, const QString& suffix = {});
    // The data folder and the photographs as they lie, for a database that cannot be opened: every entry reads back,
    // nothing is checked inside. Same results as run().
    static bool runAsIs(QString* error = nullptr, QString* saved = nullptr, const QString& suffix = {});
};

} // namespace shell
