/*
 * Deletes surplus backup archives once one has been verified, using BackupArchive's newest-first
 * listing and the stamps in the names.
 */
#include "BackupRotation.h"

#include "BackupArchive.h"
#include "platform/os/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace shell {

int BackupRotation::toKeep()
{
    // A missing setting gives 30; a zero, negative or non-numeric value becomes 1.
    return std::max(1, os::Settings::value(QStringLiteral("Backup/Keep"), 30).toInt());
}

QStringList BackupRotation::prune(const QString& folder, const QString& verified, int keep)
{
    // Only names carrying the backup's stamp count; other zip files are neither counted nor
    // deleted.
    static const QRegularExpression ours(QStringLiteral("^bkp-Sacrium\\d{6}-\\d{4}.*\\.zip$"));
    const QFileInfo kept(verified);
    if (!kept.isFile())
        return {};
    const QDateTime verifiedAt = BackupArchive::takenAt(verified);
    QStringList archives;
    for (const QString& path : BackupArchive::archivesIn(folder))
        if (ours.match(QFileInfo(path).fileName()).hasMatch())
            archives.append(path);
    QStringList deleted;
    // The first `keep` entries of the newest-first list are skipped. With keep 30 and 35 archives,
    // indices 30 to 34 are candidates, and each goes only if it is older than the verified one. A
    // removal that fails is left in place and not reported.
    for (qsizetype i = std::max(1, keep); i < archives.size(); ++i) {
        const QFileInfo archive(archives.at(i));
        if (archive == kept || BackupArchive::takenAt(archive.filePath()) >= verifiedAt)
            continue;
        if (QFile::remove(archive.filePath()))
            deleted.append(archive.fileName());
    }
    return deleted;
}

} // namespace shell
