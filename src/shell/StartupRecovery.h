#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace shell {

// What the main program does when its database cannot be worked on at start: it says so in plain words and offers
// the newest backup that passes its checks, instead of ending with the engine's message.
class StartupRecovery {
public:
    // What is wrong with the database file at `where` before it is opened, in plain words; empty when nothing is
    // (a missing file is a new installation; a server is checked by opening it).
    static QString problem(const db::Location& where);
    // The newest archive of the backup folder that passes its checks for `where`; empty when none does.
    static QString newestSoundArchive(const db::Location& where);
    // Tells the user about `problem` and offers that archive. True when it was restored and the program started
    // again on it; false when this run should just end.
    static bool offer(const QString& problem, const db::Location& where);
};

} // namespace shell
