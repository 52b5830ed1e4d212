#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace db {

class Database;

// The rows one read answers, walked once. The statement goes back to its database when this goes, ready for the
// next read of the same text: on a server a repeated read then costs one round trip instead of three (prepare,
// execute, deallocate). A read of the same text while this one is still walked gets a statement of its own.
class Rows {
public:
    Rows(Rows&& other) noexcept;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    Rows& operator=(Rows&&) = delete;
    ~Rows();

    bool next() { return m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }

private:
    friend class Database;
    Rows(Database* owner, QString text, quint64 generation, QSqlQuery query);

    Database* m_owner; // null: the statement is not kept
    QString m_text;
    quint64 m_generation;
    QSqlQuery m_query;
};

} // namespace db
