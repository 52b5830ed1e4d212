#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// Keeps the backup folder from growing without end: after a backup has been verified, the oldest archives beyond
// the number to keep go. Only the backup's own archives count; an archive is never deleted unless the verified one
// is newer, and the verified one itself always stays.
class BackupRotation {
public:
    // The number to keep (setting "Backup/Keep", 30 by default; never fewer than 1).
    static int toKeep();
    // Deletes the surplus in `folder` once `verified` (an archive there) passed its checks; the names deleted.
    static QStringList prune(const QString& folder, const QString& verified, int keep);
};

} // namespace shell
