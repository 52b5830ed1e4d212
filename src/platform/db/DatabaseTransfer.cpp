/*
 * Copies every schema table from one Database into an empty one and proves the copy by comparing
 * row counts and checksums per table. copy refuses when either side is mid-transaction or the
 * target holds rows, loads all tables inside one target transaction through a RowInserter per
 * table, then tallies both sides and runs the dialect's after-load steps. tally hashes each row in
 * a canonical byte form, so equal data on the two engines gives equal sums. A failure after the
 * load leaves the target's tables emptied again.
 */
#include "DatabaseTransfer.h"

#include "DbError.h"
#include "RawAccess.h"
#include "RowInserter.h"
#include "SqlDialect.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QSqlQuery>

#include <algorithm>

namespace db {

namespace {

QStringList fieldNames(const TableDef& table)
{
    QStringList names;
    for (const FieldDef& f : table.fields)
        names.append(f.name);
    return names;
}

// One field's value as the same bytes on both engines: the layer's own reading of the stored value, written out by
// the field's type (a logical is a bool on one engine and 0/1 on the other; a date a date or ISO text).
void writeCanonical(QDataStream& out, const FieldDef& field, const QVariant& value)
{
    // The layer stores an emptied text as never set; a file written elsewhere may hold '' instead.
    const bool emptyText =
        (field.type == FieldType::Text || field.type == FieldType::Memo) && value.toString().isEmpty();
    // A null and an empty text both write a single 0 marker, so '' on one side and NULL on the
    // other hash alike.
    if (value.isNull() || emptyText) {
        out << quint8(0);
        return;
    }
    out << quint8(1);
    switch (field.type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt:
        // Every integer kind widens to qint64, so a SmallInt and an Integer of the same value
        // write the same bytes.
        out << qint64(value.toLongLong());
        break;
    case FieldType::Float:
        out << value.toDouble();
        break;
    case FieldType::Logical:
        out << value.toBool();
        break;
    case FieldType::Date:
        out << value.toDate().toString(Qt::ISODate);
        break;
    case FieldType::Time:
        out << value.toTime().toString(Qt::ISODate);
        break;
    case FieldType::DateTime:
        out << value.toDateTime().toString(Qt::ISODate);
        break;
    case FieldType::Picture:
        out << value.toByteArray();
        break;
    case FieldType::Text:
    case FieldType::Memo:
        out << value.toString();
        break;
    }
}

void emptyTables(Database& target)
{
    target.transaction([&] {
        for (const TableDef& t : target.schema().tables)
            target.remove(t.name, {});
    });
}

void copyTable(Database& source, Database& target, const TableDef& table, const DatabaseTransfer::Progress& progress)
{
    const QStringList fields = fieldNames(table);
    const qint64 total = source.count(table.name);
    if (progress)
        progress(table.name, 0, total);
    RowInserter inserter(target, table.name, fields);
    Rows rows = RawAccess::run(source, source.dialect().selectAllRows(table, fields));
    qint64 done = 0;
    while (rows.next()) {
        QVariantList values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            values.append(rows.value(i));
        try {
            inserter.insert(values);
        } catch (const DbError& e) {
            // The row number is one-based, so a failure on the first row reads registro 1; the
            // kind and engine code are kept.
            throw DbError(QStringLiteral("Tabela %1, registro %2: %3").arg(table.name).arg(done + 1).arg(e.message()),
                          e.kind(), e.engineCode());
        }
        ++done;
        // Progress is reported at 0, at every thousandth row, and at the end unless that count was
        // just reported: 2500 rows give 0, 1000, 2000, 2500.
        if (progress && done % 1000 == 0)
            progress(table.name, done, total);
    }
    inserter.finish();
    // Keys handed out and deleted since are not handed out again by the copy either.
    target.keepKeysAbove(table.name, source.lastKeyHandedOut(table.name));
    if (progress && done % 1000 != 0)
        progress(table.name, done, total);
}

} // namespace

TableTally DatabaseTransfer::tally(Database& db, const TableDef& table)
{
    const QStringList fields = fieldNames(table);
    QList<QByteArray> digests;
    Rows rows = RawAccess::run(db, db.dialect().selectAllRows(table, fields));
    while (rows.next()) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (int i = 0; i < fields.size(); ++i)
            writeCanonical(out, table.fields.at(i), db.dialect().fromStorage(table.fields.at(i), rows.value(i)));
        digests.append(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    }
    // Sorted, so the sum does not depend on the order the engine hands the rows out.
    std::sort(digests.begin(), digests.end());
    // A SHA-256 over the sorted row digests, hex-encoded; an empty table gives the hash of no
    // data.
    QCryptographicHash sum(QCryptographicHash::Sha256);
    for (const QByteArray& d : digests)
        sum.addData(d);
    return {table.name, qint64(digests.size()), sum.result().toHex()};
}

QList<TableTally> DatabaseTransfer::copy(Database& source, Database& target, const Progress& progress)
{
    if (source.inTransaction() || target.inTransaction())
        throw DbError(QStringLiteral("Há uma gravação em andamento."));
    // Any row already in a target table stops the copy before anything is written.
    for (const TableDef& t : target.schema().tables)
        if (const qint64 n = target.count(t.name); n > 0)
            throw DbError(QStringLiteral("O banco de destino não está vazio: a tabela %1 tem %2 registro(s).")
                              .arg(t.name)
                              .arg(n));

    QList<TableTally> tallies;
    try {
        target.transaction([&] {
            for (const TableDef& t : target.schema().tables)
                copyTable(source, target, source.table(t.name), progress);
        });
        // The check runs after the commit, counts before checksums, so a row-count mismatch is
        // reported ahead of a data mismatch.
        for (const TableDef& t : target.schema().tables) {
            const TableTally from = tally(source, source.table(t.name));
            const TableTally to = tally(target, t);
            if (from.rows != to.rows)
                throw DbError(QStringLiteral("A cópia não confere: a tabela %1 tem %2 registro(s) na origem e %3 no "
                                             "destino.")
                                  .arg(t.name)
                                  .arg(from.rows)
                                  .arg(to.rows));
            if (from.checksum != to.checksum)
                throw DbError(
                    QStringLiteral("A cópia não confere: os dados da tabela %1 diferem da origem.").arg(t.name));
            tallies.append(to);
        }
        for (const QString& step : target.dialect().afterBulkLoad())
            RawAccess::execute(target, step);
    } catch (const DbError&) {
        // Emptying runs only when the target is outside a transaction; a failure while emptying is
        // swallowed so the first error is the one rethrown.
        if (!target.inTransaction())
            try {
                emptyTables(target); // what was committed before the check refused it
            } catch (const DbError&) {
            }
        throw;
    }
    return tallies;
}

} // namespace db
