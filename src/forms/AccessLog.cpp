/*
 * Keeps the TbAcesso access log for the running process. recordLogin inserts a row and keeps its
 * key in a file-level variable; closeRun clears that key, then writes the end time and duration
 * into the log's last row by Reg order; isConsultOnly reads the Login flag of that same last row.
 * The stored key only decides whether closeRun acts: the row it edits is found by position, not by
 * that key.
 */
#include "AccessLog.h"

#include "platform/db/Table.h"
#include "platform/os/Clock.h"

#include <cstdlib>

namespace forms {

namespace {

const QString Log = QStringLiteral("TbAcesso");

// -1 means no login in this run. closeRun resets it before opening the log, so a second call
// returns false.
qint64 s_runRow = -1;

// The log stores whole seconds; so must what is compared with it.
QTime wholeSeconds(const QTime& t)
{
    // Drops the milliseconds: 10:15:30.750 becomes 10:15:30.
    return QTime(t.hour(), t.minute(), t.second());
}

// The last row of the log is the latest run's; false when the log is empty.
bool openOnLastRow(db::Table& log)
{
    log.setOrder(QStringList{QStringLiteral("Reg")});
    log.open();
    if (log.isEmpty())
        return false;
    log.last();
    return true;
}

} // namespace

qint64 AccessLog::recordLogin(db::Database& db, const QString& user)
{
    const QDateTime now = os::clock().now();
    s_runRow = db.insert(Log, {{QStringLiteral("Usuario"), user},
                               {QStringLiteral("Data"), now.date()},
                               {QStringLiteral("HoraInicio"), wholeSeconds(now.time())},
                               {QStringLiteral("Login"), true}});
    return s_runRow;
}

bool AccessLog::closeRun(db::Database& db)
{
    if (s_runRow < 0)
        return false;
    s_runRow = -1;
    db::Table log(db, Log);
    if (!openOnLastRow(log))
        return false;
    const QTime end = wholeSeconds(os::clock().time());
    const QTime start = log.asTime(QStringLiteral("HoraInicio"));
    log.edit();
    log.setValue(QStringLiteral("HoraFim"), end);
    if (start.isValid())
        log.setValue(QStringLiteral("Tempo"), elapsed(start, end));
    log.post();
    return true;
}

qint64 AccessLog::runRow()
{
    return s_runRow;
}

bool AccessLog::isConsultOnly(db::Database& db)
{
    db::Table log(db, Log);
    if (!openOnLastRow(log))
        return false;
    return log.displayText(QStringLiteral("Login")) == QLatin1String("False");
}

QTime AccessLog::elapsed(const QTime& start, const QTime& end)
{
    // Example: start 08:00:00 and end 09:30:15 give 5415 seconds, so the result is 01:30:15.
    // Swapping the two times gives the same result.
    const int seconds = std::abs(wholeSeconds(start).secsTo(wholeSeconds(end)));
    return QTime(0, 0).addSecs(seconds);
}

} // namespace forms
