#pragma once

#include "Filter.h"
#include "SchemaDef.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace db {

struct SqlText {
    QString sql;
    QVariantList binds;
    QString table; // the table a write changes; empty when it cannot be told
};

struct OrderItem {
    QString field;
    bool descending = false;
    Compare compare = Compare::Portuguese; // for text fields; other types order by value
};

struct Join {
    enum class Kind { Inner, Left };
    QString table;
    QString leftField;  // qualified, "TbCad.CodIgr"
    QString rightField; // qualified, "TbIgr2.Reg2"
    Kind kind = Kind::Left;
};

// A read-only selection: select list, joins, condition and order, all from names (never SQL text).
struct QueryDef {
    QString from;
    QVector<Join> joins;
    QStringList select; // "Nome", "TbCad.Nome", "TbIgr2.Igreja AS Igreja", "COUNT(*) AS Total", "*"
    Filter where;
    QStringList groupBy;
    QVector<OrderItem> order;
    bool distinct = false;
    int limit = -1;
};

// A value a set-based write works out, in the engine, from each row it reads.
struct Derived {
    enum class Kind { Field, Text, MonthDay, WholeYears };
    Kind kind = Kind::Field;
    QString field;
    QDate day;       // WholeYears: counted up to this day
    int atLeast = 0; // WholeYears: fewer give null

    static Derived copy(const QString& field) { return {Kind::Field, field, {}, 0}; }
    static Derived text(const QString& field) { return {Kind::Text, field, {}, 0}; }         // a number as its digits
    static Derived monthDay(const QString& field) { return {Kind::MonthDay, field, {}, 0}; } // a date's "MM/DD"
    // Years completed from the date in `field` up to `day` (a 29 February counts on 1 March in a common year);
    // null without a date or when fewer than `atLeast`.
    static Derived wholeYears(const QString& field, const QDate& day, int atLeast = 0)
    {
        return {Kind::WholeYears, field, day, atLeast};
    }
};
// Target field and the value written into it.
using DerivedColumns = QVector<std::pair<QString, Derived>>;

// Finds the declaration of a (possibly qualified) field name; nullptr when there is none.
using FieldResolver = std::function<const FieldDef*(const QString& field)>;

// Every SQL text the system runs is written here, so another engine means another dialect, not other callers.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // Identifiers come from the schema and from code; anything else is refused rather than quoted.
    static bool isIdentifier(const QString& name);
    static bool isQualifiedIdentifier(const QString& name);
    QString ident(const QString& name) const;

    virtual QStringList createTable(const TableDef& table) const = 0;
    // A text field in a Portuguese index sorts by its stored folded copy, then by its own bytes.
    QString createIndex(const TableDef& table, const IndexDef& index) const;
    virtual QString dropIndex(const QString& storedName) const = 0;
    virtual SqlText listIndexes(const QString& table) const = 0; // stored names of the secondary indexes
    virtual SqlText tableExists(const QString& table) const = 0;
    virtual QString rebuildPrimaryIndex(const TableDef& table) const = 0;
    virtual QStringList openPragmas() const = 0;
    // Asks for the shared-reader journal and answers the mode taken ("wal" when it was).
    virtual QString journalModeQuery() const = 0;
    virtual QString fallbackJournalMode() const = 0;
    virtual QString busyTimeout(int milliseconds) const = 0; // how long a write waits for another program
    // Transactions nest: depth 0 is the outermost, deeper levels are savepoints.
    virtual QString beginTransaction(int depth) const = 0;
    virtual QString commitTransaction(int depth) const = 0;
    virtual QStringList rollbackTransaction(int depth) const = 0;
    virtual QString readSchemaVersion() const = 0;
    virtual QStringList writeSchemaVersion(int version) const = 0;
    virtual QString schemaVersionTable() const { return {}; } // a table that must exist before the version is read
    // Several programs may open a new database at once: one creates the tables, the others wait for it.
    virtual QString lockSchema() const { return {}; }
    virtual SqlText tableColumns(const QString& table) const = 0; // the stored column names
    virtual QStringList schemaFunctions() const { return {}; }    // made with the tables, renewed on upgrades
    // Gives an existing column its field's declared type (a longer text, a wider number); empty where the engine
    // keeps any value in any column (SQLite).
    virtual QString retypeColumn(const QString&, const FieldDef&) const { return {}; }
    // Adds the stored folded copy of a text field to a table made before it had one, filled from the field.
    QStringList addSortKey(const TableDef& table, const FieldDef& field) const;

    // `rowid` is the row identity every data set keeps.
    virtual QString rowIdColumn() const = 0;
    // An engine in this process answers a statement at once: several small reads beat one large read there, while
    // over a network each read is a round trip.
    virtual bool inProcess() const { return false; }
    virtual SqlText selectKeys(const TableDef& table, const Filter& where, const QVector<OrderItem>& order) const;
    virtual SqlText selectRowsByIds(const TableDef& table, const QStringList& columns, int idCount) const;
    // As selectRowsByIds, with a last column telling (1 or 0) whether each row passes `where`; its binds come first.
    SqlText selectRowsByIdsMatching(const TableDef& table, const QStringList& columns, int idCount,
                                    const Filter& where) const;
    virtual SqlText selectOneRow(const TableDef& table, const QStringList& columns) const;
    virtual SqlText firstMatch(const TableDef& table, const Filter& where, const QVector<OrderItem>& order) const;
    virtual SqlText rowMatches(const TableDef& table, const Filter& where) const; // binds: the row id, then the rest
    virtual SqlText insertRow(const TableDef& table, const QStringList& columns) const;
    // The same writes answering with the row as the engine stored it: the row id, then `returned`.
    SqlText insertRowReturning(const TableDef& table, const QStringList& columns, const QStringList& returned) const;
    SqlText updateIdentifiedRowReturning(const TableDef& table, const QStringList& columns,
                                         const QStringList& identityColumns, const QStringList& returned) const;
    // One row by its id and the values that identify it (binds: [set values,] the row id, the identity values).
    virtual SqlText selectIdentifiedRow(const TableDef& table, const QStringList& columns,
                                        const QStringList& identityColumns) const;
    virtual SqlText updateIdentifiedRow(const TableDef& table, const QStringList& columns,
                                        const QStringList& identityColumns) const;
    virtual SqlText deleteIdentifiedRow(const TableDef& table, const QStringList& identityColumns) const;
    virtual SqlText updateWhere(const TableDef& table, const QStringList& columns, const Filter& where) const;
    virtual SqlText deleteWhere(const TableDef& table, const Filter& where) const;
    virtual SqlText count(const TableDef& table, const Filter& where) const;
    virtual SqlText lookup(const TableDef& table, const QStringList& keyFields, const QString& resultField) const;
    // `columns` receives each output column's name and declaration (aggregates get a fitting type).
    virtual SqlText select(const QueryDef& qd, const FieldResolver& resolve, QVector<FieldDef>* columns) const;
    virtual QString lastInsertId() const = 0;
    // After a row was given its autoincrement key by hand: the engine's own numbering must not hand it out again.
    virtual QString keyFollowsExplicitValue(const TableDef&) const { return {}; }
    // The last autoincrement key handed out for the table, deleted rows' included: one row, the number or NULL.
    virtual SqlText lastKeyHandedOut(const TableDef& table) const = 0;
    // Moves the table's numbering forward to `value` when it is behind it, never back.
    virtual QVector<SqlText> keepKeysAbove(const TableDef& table, qint64 value) const = 0;
    // After many rows went in at once: statistics for the planner (none needed on SQLite, which keeps none unasked).
    virtual QStringList afterBulkLoad() const { return {}; }
    // One row of `target` per row of `source` passing `where`, its values worked out from that row: a row whose key
    // is there already is updated in place, any other added. The target's key fields must be among the columns.
    SqlText mergeRows(const TableDef& target, const TableDef& source, const DerivedColumns& columns,
                      const Filter& where) const;
    // The rows passing `where` get their columns worked out from their own values.
    SqlText updateDerived(const TableDef& table, const DerivedColumns& columns, const Filter& where) const;

    // Every row's stored fields, in the order the rows were written.
    SqlText selectAllRows(const TableDef& table, const QStringList& columns) const;

    // The WHERE text (without the word) and its binds; fields are checked against the resolver.
    void condition(const Filter& f, const FieldResolver& resolve, SqlText& out) const;
    // `grouped`: a grouped selection orders by the folded field itself, not by its stored copy.
    QString orderBy(const QVector<OrderItem>& order, const FieldResolver& resolve, bool withRowId,
                    const QString& rowIdQualifier = {}, bool grouped = false) const;

    // The stored folded copies of the text fields among `columns`, appended with their values to both lists
    // (values as stored). Every write of a field with a sort key goes through here.
    void appendSortKeys(const TableDef& table, QStringList& columns, QVariantList& storedValues) const;

    // Stored form of a value of a field, and back.
    virtual QVariant toStorage(const FieldDef& field, const QVariant& value) const;
    virtual QVariant fromStorage(const FieldDef& field, const QVariant& stored) const;

protected:
    QString identifiedRow(const QStringList& identityColumns) const;
    virtual QString sameValue() const { return QStringLiteral(" IS "); } // equality where null equals null
    virtual QString textType(int length) const = 0; // a column's type for text of at most `length` (0: any)
    virtual QString foldFunction() const = 0;       // SQL function folding case and accents as Collation::fold does
    // Nulls come first in an ascending order, as SQLite has them.
    virtual QString nullsOrder(bool /*descending*/) const { return {}; }
    virtual bool rowIdInEveryIndex() const { return true; }
    // The text of one Portuguese comparison's left side: the stored copy when there is one.
    QString foldedColumn(const QString& field, const FieldDef& def, bool useSortKey = true) const;
    QString sortKeyColumn(const QString& field, const FieldDef& def) const;
    bool isSortKeyColumn(const TableDef& table, const QString& name) const;
    virtual QString positionFunction() const = 0; // SQL function (text, part): 1-based place of part, 0 if absent
    virtual QString monthDayText(const QString& dateColumn) const = 0; // "MM/DD" of a stored date, null for null
    virtual QString dateNumber(const QString& dateColumn) const = 0;   // yyyymmdd as an integer, null for null
    QString derived(const Derived& value, const FieldResolver& resolve, SqlText& out) const;
    QString column(const QString& field, const FieldResolver& resolve, const FieldDef** def = nullptr) const;
    // CREATE TABLE from each field's column text: adds the folded copies, `extraColumns` and, when `keyClause`,
    // the key; refuses an autoincrement field that is not the table's key.
    QString tableStatement(const TableDef& table, QStringList columns, bool keyClause) const;
    FieldResolver tableResolver(const TableDef& table) const;
};

} // namespace db
