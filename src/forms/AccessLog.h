#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QTime>

namespace forms {

// The access log TbAcesso: one row per successful login, completed when the main window closes; its last row
// also says whether the run may edit at all.
class AccessLog {
public:
    // Appends the row of a successful login (today, now, Login true) and remembers it as this run's row.
    static qint64 recordLogin(db::Database& db, const QString& user);
    // At closing: the log's last row gets the end time and the time worked. Does nothing (false) when this run
    // never logged in, so quitting from the login leaves the previous run's row alone.
    static bool closeRun(db::Database& db);
    // The key of the row this run wrote; -1 before a successful login and after closeRun.
    static qint64 runRow();

    // Consult-only: the last row's Login reads "False". A never-set Login does not count.
    static bool isConsultOnly(db::Database& db);

    // Absolute difference of two times of day, as a time of day (a run past midnight still gives a positive time).
    static QTime elapsed(const QTime& start, const QTime& end);
};

} // namespace forms
