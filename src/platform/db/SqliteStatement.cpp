/*
 * Drives the sqlite3_stmt inside a prepared QSqlQuery through the C API. run() resets the
 * statement, binds every value and takes the first step. next() keeps stepping while a row is
 * held, and value() converts the current row's columns. finish() resets the statement and drops
 * the pointer, but the query still owns it. Three flags carry the state: m_hasRow, m_failed and
 * m_miscount. error() reads m_miscount to choose between its own count message and the engine's
 * last error.
 */
#include "SqliteStatement.h"

#include "SqlError.h"

#include <QSqlResult>

#include <sqlite3.h>

namespace db {

SqliteStatement::SqliteStatement(const QSqlQuery& prepared)
{
    const QSqlResult* result = prepared.result();
    if (!result)
        return;
    const QVariant handle = result->handle();
    // The pointer is taken only when the driver's handle says it is an "sqlite3_stmt*". Otherwise
    // m_statement stays null and isValid() answers false.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        m_statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
}

SqliteStatement::~SqliteStatement()
{
    finish();
}

bool SqliteStatement::run(const QVariantList& binds)
{
    // Resetting first lets a statement that was left part-way through its rows, or finished, be
    // bound again and run from its first row.
    sqlite3_reset(m_statement);
    m_hasRow = false;
    m_failed = m_miscount = false;
    // Two values for a statement with three placeholders are refused before anything is bound.
    // m_miscount marks the failure as a count error rather than an engine error.
    if (binds.size() != sqlite3_bind_parameter_count(m_statement)) {
        m_failed = m_miscount = true;
        return false;
    }
    for (int i = 0; i < binds.size(); ++i)
        if (bind(m_statement, i + 1, binds.at(i)) != SQLITE_OK) {
            m_failed = true;
            return false;
        }
    return step();
}

int SqliteStatement::bind(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because the local QByteArray is gone
        // once bind returns.
        return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

bool SqliteStatement::next()
{
    // Once a step has hit the end or failed, m_hasRow is false, so further calls answer false
    // without stepping.
    return m_hasRow && step();
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    m_hasRow = rc == SQLITE_ROW;
    m_failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    return !m_failed;
}

DbError SqliteStatement::error() const
{
    // A count error has no engine code, so 0 is passed along with the message.
    if (m_miscount)
        return engineError(0, QStringLiteral("a quantidade de valores não corresponde à instrução"));
    sqlite3* handle = sqlite3_db_handle(m_statement);
    return engineError(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

void SqliteStatement::finish()
{
    // The reset lets the engine release what the last step held. Only the pointer is dropped here,
    // never the statement.
    if (m_statement)
        sqlite3_reset(m_statement);
    m_statement = nullptr;
    m_hasRow = false;
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        // A null column comes back as a null QVariant of type QString, not as an invalid one.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    }
}

int SqliteStatement::rowsChanged() const
{
    // sqlite3_changes counts the rows changed by the most recent change on the whole connection,
    // not by this statement alone.
    return sqlite3_changes(sqlite3_db_handle(m_statement));
}

qint64 SqliteStatement::lastInsertId() const
{
    const sqlite3_int64 id = sqlite3_last_insert_rowid(sqlite3_db_handle(m_statement));
    // The engine answers 0 when the connection has inserted nothing, and that is turned into -1.
    return id != 0 ? id : -1;
}

} // namespace db
