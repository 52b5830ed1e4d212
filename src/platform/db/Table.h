#pragma once

#include "DataSet.h"

#include <QPointer>
#include <QSqlQuery>

#include <optional>

namespace db {

// A table of the register with an order, a filter and an optional master link. It keeps only the ordered list
// of its rows' identities and reads their values a page at a time, so a register of 100,000 members opens at once.
class Table : public DataSet {
    Q_OBJECT
public:
    Table(Database& db, const QString& tableName, QObject* parent = nullptr);

    const TableDef& def() const { return *m_def; }
    bool isReadOnly() const override { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Texts order the Portuguese way unless an item says otherwise; the row identity breaks ties.
    void setOrder(const QStringList& fields);
    void setOrder(const QVector<OrderItem>& order);
    void setIndexName(const QString& logicalIndexName); // order by a declared index's fields
    void setFilter(const Filter& filter);
    const Filter& filter() const { return m_filter; }
    // Rows whose detailFields equal the master's current masterFields; re-read when the master moves.
    void setMasterLink(DataSet* master, const QStringList& masterFields, const QStringList& detailFields);

    bool locate(const Filter& where); // first row in order that matches
    using DataSet::locate;
    qint64 currentRowId() const;

protected:
    void doOpen() override;
    void doClose() override;
    int rowCount() const override { return int(m_ids.size()); }
    QVector<QVariant> rowValues(int row) const override;
    const QVector<OrderItem>& orderItems() const override { return m_order; }
    int doLocate(const Filter& where) override;
    qint64 doWrite(State state, QVector<QVariant>& buffer, const QVector<bool>& modified) override;
    // Puts a written row where the order wants it; -1 when the filter excludes it.
    int placeWritten(qint64 identity, bool added) override;
    void doDelete(int row) override;
    int forgetRow(int row) override;
    QVector<QVariant> freshRowValues(int row) override;
    bool stillThere(qint64 id); // the edited row, whatever its values now
    void prepareNewRow(QVector<QVariant>& buffer) override;
    QStringList keyFields() const override { return m_def->primaryKey; }
    qint64 rowIdentity(int row) const override { return m_ids.value(row, -1); }
    int positionOfIdentity(qint64 id) const override { return int(m_ids.indexOf(id)); }
    QVector<QVariant> orderValuesAt(int row) const override;

private:
    static constexpr int PageSize = 64;
    static constexpr int MaxCachedRows = 512 * PageSize;

    Filter effectiveFilter() const;
    void masterMoved(bool reread);
    QVariantList masterKey() const; // nulls while the master has no saved row
    void loadPage(int page) const;
    QVector<QVariant> readOrderValues(qint64 id) const;
    // The order fields of up to placementBatch() rows in one statement, kept by row id. With a filter, also whether
    // the row `checked` (one of `ids`) passes it.
    void readOrderValues(const QVector<qint64>& ids, const Filter* filter = nullptr, qint64 checked = -1,
                         bool* matches = nullptr) const;
    bool knownOrderValues(qint64 id, QVector<QVariant>* values) const; // without reading
    bool matchesFilter(qint64 id);
    int placementBatch() const;
    QVariantList identityValues(const QVector<QVariant>& row) const; // stored form
    void keepWritten(qint64 id, const QVariantList& stored);

    const TableDef* m_def;
    QVector<OrderItem> m_order;
    Filter m_filter;
    QPointer<DataSet> m_master;
    QStringList m_masterFields, m_detailFields;
    QVariantList m_linkedKey; // the master key the rows were read for
    bool m_readOnly = false;
    QVector<qint64> m_ids;
    // Rows read so far, by identity: a row placed or removed moves the others without making them stale.
    mutable QHash<qint64, QVector<QVariant>> m_rows;
    mutable std::optional<QSqlQuery> m_pageQuery;
    mutable std::optional<QSqlQuery> m_probeQuery;      // the order fields of one row
    mutable std::optional<QSqlQuery> m_orderBatchQuery; // ... and of a page of rows
    QString m_matchSql;                                 // whether a written row passes the filter, kept prepared
    std::optional<QSqlQuery> m_matchQuery;
    mutable QString m_matchingBatchSql; // a page's order fields and whether one of its rows passes the filter
    mutable std::optional<QSqlQuery> m_matchingBatchQuery;
    // Order fields read to place written rows, valid while only this table's own posts wrote to the table: the
    // next post is placed mostly without reading. m_orderMark is the table's write mark when they were last valid.
    mutable QHash<qint64, QVector<QVariant>> m_orderValues;
    quint64 m_orderMark = 0;
    struct WriteMarks {
        quint64 before = 0; // the table's write mark right before this data set's last write
        quint64 after = 0;  // ... and right after it
    };
    WriteMarks m_write;
    struct WriteText {
        QStringList columns;
        SqlText sql;
    };
    WriteText m_insertText, m_updateText; // the last statements written, for the columns they name
    QStringList m_columns;
    QVector<int> m_identityColumns; // what tells a row from one that took its row id (see identityValues)
    QStringList m_identityNames;
    QVariantList m_editIdentity; // the row being edited, as it was read when the edit began
    QVariantList m_editOriginal; // every column of it, as stored then
    // The row as the engine answered its write, and the table's write mark right after: placing the row takes it
    // instead of reading it again when nothing else wrote to the table meanwhile.
    struct WrittenRow {
        qint64 id = -1;
        QVector<QVariant> values;
        quint64 mark = 0;
    };
    WrittenRow m_written;
};

} // namespace db
