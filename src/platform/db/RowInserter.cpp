/*
 * Prepares one INSERT for a fixed list of fields, adding the folded sort-key copies as extra
 * columns, then adds a row per call. On a server, each row goes through Database::write. On
 * SQLite, a statement is prepared on the first call and reused, being reset after each step.
 * Server rows that carry their own autoincrement key set a flag, so the table's numbering is moved
 * once, in finish() or in the destructor.
 */
#include "RowInserter.h"

#include "Collation.h"
#include "Database.h"
#include "DbError.h"
#include "SqlError.h"
#include "SqliteStatement.h"

#include <sqlite3.h>

namespace db {

RowInserter::RowInserter(Database& db, const QString& table, const QStringList& fields)
    : m_db(db), m_table(db.table(table))
{
    QStringList columns;
    for (const QString& name : fields) {
        const FieldDef* f = m_table.field(name);
        if (!f)
            DbError::unknownName(QStringLiteral("Campo não encontrado: %1").arg(name));
        m_fields.append(f);
        columns.append(f->name);
    }
    // Sort-key columns come after all the named fields, in m_sortKeySources order. insert()
    // appends the folded values in that same order, so the binds line up: fields Nome and Idade,
    // with Nome a sort key, give the columns Nome, Idade, then Nome's sort-key column.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i]->sortKey) {
            m_sortKeySources.append(i);
            columns.append(m_fields[i]->sortKeyColumn());
        }
    m_sql = m_db.dialect().insertRow(m_table, columns).sql;
}

RowInserter::~RowInserter()
{
    // sqlite3_finalize on a null statement does nothing, so a server-side or unused inserter
    // passes through here harmlessly.
    sqlite3_finalize(m_statement);
    // A destructor must not let an exception escape, so a failing finish() is swallowed here.
    try {
        finish();
    } catch (const DbError&) {
        // The server has abandoned the transaction with it, so its commit is refused: no key can be handed out twice.
    }
}

void RowInserter::finish()
{
    if (m_keysGiven)
        m_db.followExplicitKey(m_table);
    // Cleared so that a second finish(), such as the destructor's, does not move the numbering
    // again.
    m_keysGiven = false;
}

void RowInserter::fail(int code) const
{
    // With a handle, the error carries the connection's extended code and message; without one, it
    // carries the given code and SQLite's generic text for it.
    auto* handle = static_cast<sqlite3*>(m_handle);
    throw engineError(handle ? sqlite3_extended_errcode(handle) : code,
                      QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code)));
}

qint64 RowInserter::insert(const QVariantList& values)
{
    // A value count that differs from the field count is a program fault (Misuse), raised before
    // anything is converted.
    if (values.size() != m_fields.size())
        throw DbError(QStringLiteral("A linha tem %1 valores para %2 campos.").arg(values.size()).arg(m_fields.size()),
                      DbError::Kind::Misuse);
    const SqlDialect& d = m_db.dialect();
    QVariantList stored;
    stored.reserve(values.size());
    for (int i = 0; i < m_fields.size(); ++i)
        stored.append(d.toStorage(*m_fields[i], values[i]));
    for (int i : m_sortKeySources) {
        const QVariant& v = stored.at(i);
        // A null value keeps a null folded copy rather than an empty text.
        stored.append(v.isNull() ? QVariant() : QVariant(Collation::fold(v.toString())));
    }
    if (m_db.location().isServer()) {
        // On a server, access is checked on every row; on SQLite, only once, when the statement is
        // prepared.
        m_db.checkAccess(m_table);
        const qint64 id = m_db.write({m_sql, stored}).lastInsertId;
        // One move of the numbering per batch: per row it would double the batch's round trips to the server.
        if (m_table.hasAutoIncKey() && m_fields.contains(m_table.field(m_table.primaryKey.first())))
            m_keysGiven = true;
        return id;
    }
    if (!m_statement) {
        m_handle = m_db.nativeHandle();
        m_db.checkAccess(m_table);
        const QByteArray sql = m_sql.toUtf8();
        // If preparing fails, m_statement stays null, so the next insert tries to prepare again.
        if (const int rc = sqlite3_prepare_v2(static_cast<sqlite3*>(m_handle), sql.constData(), int(sql.size()),
                                              &m_statement, nullptr))
            fail(rc);
    }
    for (int i = 0; i < stored.size(); ++i)
        if (const int rc = SqliteStatement::bind(m_statement, i + 1, stored.at(i)); rc != SQLITE_OK)
            fail(rc);
    const int rc = sqlite3_step(m_statement);
    // The statement is reset before rc is checked, so it is ready for the next row even when this
    // one failed.
    sqlite3_reset(m_statement);
    if (rc != SQLITE_DONE)
        fail(rc);
    // This is the row id of the last insert on this connection, which is the row just added.
    return sqlite3_last_insert_rowid(static_cast<sqlite3*>(m_handle));
}

} // namespace db
