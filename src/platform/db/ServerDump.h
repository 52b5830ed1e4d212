#pragma once

#include "Database.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace db {

// A whole PostgreSQL database as one file of the server's own tools (pg_dump's custom format), so an administrator
// restores it with pg_restore. The tools reach the server as our connection does, their password from libpq's files.
class ServerDump {
public:
    // One snapshot taken by the server: the other programs need not stop writing. The file is private (0600); nothing
    // is left at `file` when it fails.
    static void write(const Location& where, const QString& file);

    // The tables the archive holds, as pg_restore lists them; throws when pg_restore cannot read it.
    static QStringList tables(const QString& file);
    // The rows of one table of the archive as pg_restore writes them (tab-separated text, one line per row), with
    // the table's field names in `fields`; throws when pg_restore cannot read it.
    static QList<QStringList> rows(const QString& file, const QString& table, QStringList* fields = nullptr);

    // Puts the archive's tables in place of the database's own in one transaction: on any failure the database is
    // left as it was. Every connection of this program to it should be closed first.
    static void restore(const Location& where, const QString& file);

    // The connection handed to libpq's programs through its variables: none of our values becomes an option text or a
    // command line, and a missing password fails at once instead of waiting for a prompt.
    static QProcessEnvironment environment(const Location& where);
};

} // namespace db
