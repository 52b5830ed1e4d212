/*
 * Opens one database file read-only through the SQLite C interface and answers questions about it
 * by running single statements whose first column is gathered as text. Every query method goes
 * through column, which prepares, steps and finalizes one statement and turns an engine failure
 * into a DbError built from the connection's last error code and message. The handle opened by the
 * constructor is held until destruction, and every query runs on it with the collation already
 * registered.
 */
#include "DatabaseFileCheck.h"

#include "Collation.h"
#include "DbError.h"
#include "SqlError.h"

#include <QFile>

#include <sqlite3.h>

namespace db {

DatabaseFileCheck::DatabaseFileCheck(const QString& path)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr);
    // The indexes on names use the Portuguese ordering; the check needs it to read them.
    if (rc != SQLITE_OK || !Collation::registerOn(m_handle)) {
        // The error is read before closing, because the code and message are held by the handle
        // that sqlite3_close releases.
        const DbError error = failure();
        sqlite3_close(m_handle);
        throw error;
    }
}

DatabaseFileCheck::~DatabaseFileCheck()
{
    sqlite3_close(m_handle);
}

QStringList DatabaseFileCheck::integrityCheck() const
{
    return column("PRAGMA integrity_check");
}

QStringList DatabaseFileCheck::quickCheck() const
{
    return column("PRAGMA quick_check");
}

QStringList DatabaseFileCheck::tables() const
{
    return column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
}

int DatabaseFileCheck::userVersion() const
{
    return column("PRAGMA user_version").value(0).toInt();
}

qint64 DatabaseFileCheck::rowCount(const QString& table) const
{
    // count(*) answers one row, so the first value is the count; an empty list would read as 0.
    return column(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)).toUtf8().constData())
        .value(0)
        .toLongLong();
}

QString DatabaseFileCheck::firstText(const QString& table, const QString& field) const
{
    return column(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                      .arg(quoted(field), quoted(table))
                      .toUtf8()
                      .constData())
        .value(0);
}

QString DatabaseFileCheck::quoted(const QString& name)
{
    // Embedded double quotes are doubled, so a name stays one identifier: my"tab becomes
    // "my""tab".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool DatabaseFileCheck::isSound(const QStringList& integrityAnswer)
{
    return integrityAnswer == QStringList{QStringLiteral("ok")};
}

DbError DatabaseFileCheck::failure() const
{
    return engineError(sqlite3_extended_errcode(m_handle), QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

QStringList DatabaseFileCheck::column(const char* sql) const
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw failure();
    QStringList values;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        values.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    // The error is taken before sqlite3_finalize runs, while the step's failure is still the
    // connection's last error; finalize runs on both paths.
    const DbError error = failure();
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw error;
    return values;
}

} // namespace db
