#include "Database.h"

#include "DataSet.h"
#include "DbError.h"
#include "SqlError.h"
#include "SqliteStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

// Statements and transactions: what every read and write goes through, with the prepared statements kept for reuse.
namespace db {

namespace {

bool isTransactionControl(const QString& sql)
{
    for (const QLatin1String word : {QLatin1String("BEGIN"), QLatin1String("COMMIT"), QLatin1String("ROLLBACK"),
                                     QLatin1String("SAVEPOINT "), QLatin1String("RELEASE ")})
        if (sql.startsWith(word))
            return true;
    return false;
}

using Statements = QHash<QString, QSqlQuery>;

// The kept statement of a text, prepared on first use. The store is emptied when full: texts made per call go.
Statements::iterator keptStatement(Statements& store, const QString& sql,
                                   const std::function<QSqlQuery(const QString&)>& prepare)
{
    auto it = store.find(sql);
    if (it == store.end()) {
        if (store.size() >= 64)
            store.clear();
        it = store.insert(sql, prepare(sql));
    }
    return it;
}

// A statement that failed is not kept: the next use prepares it again.
[[noreturn]] void refuse(SqliteStatement& native, Statements& store, Statements::iterator it)
{
    const DbError error = native.error();
    native.finish();
    store.erase(it);
    throw error;
}

} // namespace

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
    const auto it = keptStatement(m_writeStatements, text.sql, [this](const QString& sql) { return prepare(sql); });
    QSqlQuery& q = *it;
    ++(text.table.isEmpty() ? m_untargetedWrites : m_tableWrites[text.table]);
    if (SqliteStatement native(q); native.isValid()) {
        if (!native.run(text.binds))
            refuse(native, m_writeStatements, it);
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
                refuse(native, m_writeStatements, it);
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
    // Every save begins and ends a transaction: on the embedded engine those few texts are kept prepared, as the
    // writes are, instead of being parsed twice a save.
    if (binds.isEmpty() && !m_location.isServer() && isTransactionControl(sql)) {
        const auto it = keptStatement(m_writeStatements, sql, [this](const QString& text) { return prepare(text); });
        if (SqliteStatement native(*it); native.isValid()) {
            if (!native.run({}))
                refuse(native, m_writeStatements, it);
            return;
        }
    }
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
