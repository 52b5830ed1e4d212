#pragma once

#include "BackupArchive.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Database;
}

namespace shell {

// The points between the steps of a restore, where tests stop it.
enum class RestoreStep { Verified, SafetyArchived, DatabaseReplaced, DataReplaced, PhotosReplaced };

struct RestoreResult {
    ArchiveSummary restored;
    QString safetyArchive; // the data as it was before, restorable in its turn when it was sound
};

// Puts a verified backup archive in place of the installation's data (SACRIUM_HOME, the alias Kel280 and the
// photograph folder). The data folder and the photograph folder are each swapped in one step with a copy unpacked
// beside them, so each is always either the old one or the restored one; a restore stopped between the two swaps is
// undone at the next start. A database on a server receives the archive's dump in one transaction.
class Restore {
public:
    // The programs that work on the data; all but the one restoring must be closed first.
    static const QStringList& programs();
    static QStringList runningPrograms();

    // Refuses (ArchiveError, nothing changed) when another program runs or the archive fails its checks. Writes the
    // safety archive of the current data first: from `current` when it is open, otherwise the files as they lie.
    // Closes `current` before replacing anything; the program must then start again.
    static RestoreResult run(const QString& archive, db::Database* current);

    // A restore stopped in the middle (the machine went down): the old data goes back whole. True when something
    // was undone.
    static bool recoverInterrupted();

    // Starts this program again on the restored data; the caller then ends this run.
    static bool restartProgram();

    using StepHook = std::function<void(RestoreStep)>;
    static void setStepHook(StepHook hook);
    static QString suffix(); // of the safety archive's name
};

} // namespace shell
