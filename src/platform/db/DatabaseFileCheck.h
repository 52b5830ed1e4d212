#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace db {

class DbError;

// A database file looked at on its own, read-only and outside any alias: whether the engine finds it sound and which
// tables it holds, before a copy of it is trusted.
class DatabaseFileCheck {
public:
    // Throws DbError (of the engine's kind) when the file cannot be opened; a missing file is never created.
    explicit DatabaseFileCheck(const QString& path);
    ~DatabaseFileCheck();
    DatabaseFileCheck(const DatabaseFileCheck&) = delete;
    DatabaseFileCheck& operator=(const DatabaseFileCheck&) = delete;

    // The engine's integrity check: the single line "ok", or one line per problem found. Throws DbError when the file
    // cannot be read.
    QStringList integrityCheck() const;
    QStringList quickCheck() const; // the same answers, without comparing indexes to their tables: quick at each start
    QStringList tables() const;     // sorted by name
    int userVersion() const;        // the schema version the program that wrote the file gave it
    // A summary of what the file holds; the names are the program's own, never typed by a user.
    qint64 rowCount(const QString& table) const;
    QString firstText(const QString& table, const QString& field) const; // in key order; empty when no row

    // Only the single answer "ok" is a sound file; anything else, an empty answer too, is a problem.
    static bool isSound(const QStringList& integrityAnswer);

private:
    QStringList column(const char* sql) const;
    static QString quoted(const QString& name);
    DbError failure() const; // the engine's last error on this file

    sqlite3* m_handle = nullptr;
};

} // namespace db
