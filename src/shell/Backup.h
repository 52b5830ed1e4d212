#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Database;
}

namespace shell {

// The backup of the data folder into a dated zip archive in the backup folder. The database goes in as a
// consistent copy taken from the open connection, so the program need not close its tables first.
class Backup {
public:
    // "bkp-SacriumYYMMDD-HHMM.zip"
    static QString archiveName(const QDateTime& at);

    // Writes and verifies the archive named after os::clock().now(); it is private to the user and on disk before it
    // takes its name. On failure nothing is left in the backup folder and `error` (when given) holds the message for
    // the user.
    static bool run(db::Database& db, QString* error = nullptr);
};

} // namespace shell
