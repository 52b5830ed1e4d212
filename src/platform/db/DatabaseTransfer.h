#pragma once

#include "Database.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace db {

// What a table holds, in a form both engines give alike: the number of rows and a checksum of every field of every
// row, whatever order the rows come in and however each engine stores a value.
struct TableTally {
    QString table;
    qint64 rows = 0;
    QByteArray checksum; // SHA-256, hex

    bool operator==(const TableTally&) const = default;
};

// Copies a whole database into another of the same schema, on either engine: SQLite to a server and back.
class DatabaseTransfer {
public:
    // Called as rows go in: the table, the rows copied so far and its total.
    using Progress = std::function<void(const QString& table, qint64 done, qint64 total)>;

    // Every table of the schema, in one transaction on the target, which must hold no rows. Keys and the numbering
    // behind them come along (a deleted member's number stays retired). The target is then read back and compared
    // with the source table by table. On any failure the target is left without rows, and the DbError says which
    // table and row stopped it.
    static QList<TableTally> copy(Database& source, Database& target, const Progress& progress = {});

    static TableTally tally(Database& db, const TableDef& table);
};

} // namespace db
