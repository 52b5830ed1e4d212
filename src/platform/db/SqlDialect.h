#pragma once

#include "Filter.h"
#include "SchemaDef.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace db {

struct SqlText {
    QString sql;
    QVariantList binds;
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
    virtual QString createIndex(const TableDef& table, const IndexDef& index) const = 0;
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
    virtual QString writeSchemaVersion(int version) const = 0;

    // `rowid` is the row identity every data set keeps.
    virtual QString rowIdColumn() const = 0;
    virtual SqlText selectKeys(const TableDef& table, const Filter& where, const QVector<OrderItem>& order) const;
    virtual SqlText selectRowsByIds(const TableDef& table, const QStringList& columns, int idCount) const;
    virtual SqlText selectOneRow(const TableDef& table, const QStringList& columns) const;
    virtual SqlText firstMatch(const TableDef& table, const Filter& where, const QVector<OrderItem>& order) const;
    virtual SqlText rowMatches(const TableDef& table, const Filter& where) const; // binds: the row id, then the rest
    virtual SqlText insertRow(const TableDef& table, const QStringList& columns) const;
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

    // The WHERE text (without the word) and its binds; fields are checked against the resolver.
    void condition(const Filter& f, const FieldResolver& resolve, SqlText& out) const;
    QString orderBy(const QVector<OrderItem>& order, const FieldResolver& resolve, bool withRowId,
                    const QString& rowIdQualifier = {}) const;

    // Stored form of a value of a field, and back.
    virtual QVariant toStorage(const FieldDef& field, const QVariant& value) const = 0;
    virtual QVariant fromStorage(const FieldDef& field, const QVariant& stored) const = 0;

protected:
    QString identifiedRow(const QStringList& identityColumns) const;
    virtual QString sameValue() const { return QStringLiteral(" IS "); } // equality where null equals null
    virtual QString collate(Compare c) const = 0;                        // " COLLATE X" or empty
    virtual QString foldFunction() const = 0;                            // SQL function folding case and accents
    virtual QString positionFunction() const = 0; // SQL function (text, part): 1-based place of part, 0 if absent
    QString column(const QString& field, const FieldResolver& resolve, const FieldDef** def = nullptr) const;
    FieldResolver tableResolver(const TableDef& table) const;
};

} // namespace db
