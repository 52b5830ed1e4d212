#include "Database.h"

#include "DataSet.h"
#include "DbError.h"
#include "SqlError.h"
#include "SqliteStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Statements and transactions: what every read and write goes through, with the prepared statements kept for reuse.
namespace db {

void Database::fail(const QSqlQuery& q) const
{
    if (m_location.isServer() && m_depth > 0 && m_failedLevel == 0)
        m_failedLevel = m_depth;
    throw m_location.isServer() ? serverError(q.lastError()) : engineError(q.lastError());
}

QSqlQuery Database::prepare(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    // Every statement's rows are walked once. Without this the driver sets up a cache of 128 rows at every run, which
    // for a write answering with a wide row cost more than the write itself.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q);
    return q;
}

Rows Database::run(const SqlText& text)
{
    if (text.binds.isEmpty()) {
        // Nothing to bind: sent as it is, which the server answers in one round trip instead of three (prepare,
        // execute, deallocate).
        QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
        q.setForwardOnly(true);
        if (!q.exec(text.sql))
            fail(q);
        return Rows(nullptr, {}, 0, std::move(q));
    }
    QSqlQuery q = [&] {
        const auto kept = m_readStatements.find(text.sql);
        if (kept == m_readStatements.end())
            return prepare(text.sql);
        QSqlQuery taken = std::move(*kept);
        m_readStatements.erase(kept);
        return taken;
    }();
    for (int i = 0; i < text.binds.size(); ++i)
        q.bindValue(i, text.binds.at(i));
    exec(q);
    return Rows(this, text.sql, m_connectionGeneration, std::move(q));
}

void Database::keepReadStatement(const QString& text, quint64 generation, QSqlQuery&& query)
{
    if (generation != m_connectionGeneration || m_readStatements.contains(text))
        return;
    query.finish();
    if (m_readStatements.size() >= 64)
        m_readStatements.clear();
    m_readStatements.insert(text, std::move(query));
}

void Database::exec(QSqlQuery& prepared)
{
    if (!prepared.exec())
        fail(prepared);
}

Database::WriteResult Database::write(const SqlText& text)
{
    auto it = m_writeStatements.find(text.sql);
    if (it == m_writeStatements.end()) {
        if (m_writeStatements.size() >= 64)
            m_writeStatements.clear();
        it = m_writeStatements.insert(text.sql, prepare(text.sql));
    }
    QSqlQuery& q = *it;
    ++(text.table.isEmpty() ? m_untargetedWrites : m_tableWrites[text.table]);
    if (SqliteStatement native(q); native.isValid()) {
        const auto refuse = [&] {
            const DbError error = native.error();
            native.finish();
            m_writeStatements.erase(it);
            throw error;
        };
        if (!native.run(text.binds))
            refuse();
        WriteResult result{-1, native.rowsChanged(), {}};
        if (native.columnCount() > 0) { // a write that answers with its row id (and perhaps the row)
            result.rowsAffected = 0;
            const int columns = native.columnCount();
            for (; native.hasRow(); native.next()) {
                if (result.rowsAffected++ > 0)
                    continue;
                result.lastInsertId = native.value(0).toLongLong();
                for (int c = 1; c < columns; ++c)
                    result.returned.append(native.value(c));
            }
            if (native.failed())
                refuse();
        } else {
            result.lastInsertId = native.lastInsertId();
        }
        return result;
    }
    for (int i = 0; i < text.binds.size(); ++i)
        q.bindValue(i, text.binds.at(i));
    if (!q.exec()) {
        const QSqlQuery failed = q;
        m_writeStatements.erase(it);
        fail(failed);
    }
    WriteResult result{-1, q.numRowsAffected(), {}};
    if (q.isSelect()) { // a write that answers with its row id (and perhaps the row)
        result.rowsAffected = 0;
        const int columns = q.record().count(); // the record is built anew at each call
        while (q.next()) {
            if (result.rowsAffected++ > 0)
                continue;
            result.lastInsertId = q.value(0).toLongLong();
            for (int c = 1; c < columns; ++c)
                result.returned.append(q.value(c));
        }
    } else if (!m_location.isServer() && q.lastInsertId().isValid()) // the server's driver would ask in a failing query
        result.lastInsertId = q.lastInsertId().toLongLong();
    q.finish();
    return result;
}

void Database::execute(const QString& sql, const QVariantList& binds)
{
    ++m_untargetedWrites; // it may have written anywhere
    send(sql, binds);
}

void Database::send(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (binds.isEmpty()) {
        if (!q.exec(sql))
            fail(q);
        return;
    }
    run({sql, binds});
}

void Database::begin()
{
    send(m_dialect->beginTransaction(m_depth));
    ++m_depth;
}

void Database::commit()
{
    if (m_depth == 0)
        return;
    // The level stays open until the engine accepts the commit, so a failed one can still be rolled back.
    if (m_failedLevel > 0 && m_depth == 1)
        throw DbError(QStringLiteral("A gravação foi desfeita: um erro anterior interrompeu a transação."),
                      DbError::Kind::Misuse);
    send(m_dialect->commitTransaction(m_depth - 1));
    --m_depth;
    if (m_depth == 0)
        m_nestedWriters.clear();
}

void Database::rollback()
{
    if (m_depth == 0)
        return;
    --m_depth;
    for (const QString& sql : m_dialect->rollbackTransaction(m_depth))
        send(sql);
    if (m_depth < m_failedLevel)
        m_failedLevel = 0;
    if (m_depth > 0)
        return;
    // Rows those data sets placed in their lists are gone again.
    const std::vector<QPointer<DataSet>> writers = std::move(m_nestedWriters);
    m_nestedWriters.clear();
    for (const QPointer<DataSet>& ds : writers)
        if (ds)
            ds->rereadAfterRollback();
}

void Database::noteNestedWriter(DataSet* dataSet)
{
    for (const QPointer<DataSet>& ds : m_nestedWriters)
        if (ds == dataSet)
            return;
    m_nestedWriters.emplace_back(dataSet);
}

} // namespace db
