#pragma once

#include "DbError.h"

#include <QSqlQuery>
#include <QVariant>

struct sqlite3_stmt;

namespace db {

// Drives the statement a prepared query holds on the embedded engine directly. The driver builds a description of
// every answered column and copies every bound value at each run, which for the short, often repeated statements of a
// save cost more than the engine's own work. The query stays the statement's owner; nothing here runs it through the
// driver, so the two never share a half-walked statement.
class SqliteStatement {
public:
    // Empty when the query is not prepared on the embedded engine.
    explicit SqliteStatement(const QSqlQuery& prepared);
    ~SqliteStatement(); // lets the engine go of what the last step held

    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return m_statement != nullptr; }

    // Binds every value in place of the last ones and takes the first step. False on an error: see error().
    bool run(const QVariantList& binds);
    bool next(); // the following row; false at the end or on an error
    bool hasRow() const { return m_hasRow; }
    bool failed() const { return m_failed; }
    DbError error() const; // the engine's last error, as the driver would have reported it
    void finish();         // lets the engine go of the statement before its query goes

    int columnCount() const;
    // As the driver answers: a whole number, a real, a text, bytes, or null.
    QVariant value(int column) const;

    int rowsChanged() const;
    // Binds one value as the driver would (a null, a whole number, a real, bytes, or text); the engine's result code.
    static int bind(sqlite3_stmt* statement, int position, const QVariant& value);
    qint64 lastInsertId() const; // -1 when the connection has inserted nothing

private:
    bool step();

    sqlite3_stmt* m_statement = nullptr;
    bool m_hasRow = false;
    bool m_failed = false;
    bool m_miscount = false;
};

} // namespace db
