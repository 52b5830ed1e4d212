#pragma once

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace shell {

// Why an archive cannot be used, in words for the user.
struct ArchiveError {
    QString message;
};

// What an archive holds, shown before it is chosen.
struct ArchiveSummary {
    QString path;
    QDateTime takenAt;
    QString church;
    qint64 members = 0;
    qint64 congregations = 0;
    int schemaVersion = 0;
};

// A backup archive read back: "Dados/..." (the database copy and the rest of the data folder) and "Fotos/..." (the
// members' photographs). Nothing in it is trusted before every entry has read back and the database passed its checks.
class BackupArchive {
public:
    // The zip archives of `folder`, newest first.
    static QStringList archivesIn(const QString& folder);
    // From the archive's name when it follows the backup's, otherwise when the file was last written.
    static QDateTime takenAt(const QString& archive);
    // Where `where`'s database sits inside an archive: "Dados/Kel280.sqlite", or "Dados/Kel280.dump" from a server.
    static QString databaseEntry(const db::Location& where);

    // Writes every entry under `folder` (private files), each checked against its checksum. An entry that would land
    // outside "Dados" or "Fotos" of `folder`, or twice on one name, refuses the whole archive. Throws ArchiveError.
    static void unpack(const QString& archive, const QString& folder);
    // The checks on an unpacked archive for `where`: its database is there, sound, holds the system's tables and a
    // schema version this program opens or upgrades. Throws ArchiveError.
    static ArchiveSummary inspect(const QString& archive, const QString& unpacked, const db::Location& where);
    // Both, in a temporary folder that is gone afterwards.
    static ArchiveSummary verify(const QString& archive, const db::Location& where);
};

} // namespace shell
