#pragma once

#include "Filter.h"
#include "SchemaDef.h"
#include "SqlDialect.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

namespace db {

class Database;

// A display-only field resolved in another table at read time (a neighbourhood's name from its code).
struct LookupDef {
    QString name;           // the lookup field's own name ("Bairr_o")
    QStringList keyFields;  // fields of this data set holding the key
    QString table;          // looked-up table
    QStringList lookupKeys; // its key fields, matched in order
    QString resultField;
};

struct LocateOptions {
    bool caseInsensitive = false; // Portuguese comparison: case and accents ignored
    bool partialKey = false;      // the value is a prefix
};

// A table or query with a current row, the states Browse/Edit/Insert and the hooks forms rely on.
class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Hook = std::function<void(DataSet&)>;

    explicit DataSet(Database& db, QObject* parent = nullptr);
    ~DataSet() override;

    Database& database() const { return m_db; }

    void open();
    void close(); // a pending row is dropped: closing a form abandons its unsaved change
    bool isActive() const { return m_state != State::Inactive; }
    // Re-reads the rows, staying on the current one when it is still there. Like every operation that re-reads
    // or moves, it first saves a pending row (and those of the details linked to this one); when that save fails
    // the operation is refused with the save's error (DbError, or Abort when a hook already said why) and the row
    // stays pending.
    void refresh();

    int recordCount() const;
    int recNo() const { return m_pos; } // 0-based; -1 when there is no row
    bool isEmpty() const { return recordCount() == 0; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int row);

    const QVector<FieldDef>& fields() const { return m_fields; }
    QStringList fieldNames() const; // stored fields, then lookups
    bool hasField(const QString& name) const;
    const FieldDef* fieldDef(const QString& name) const;

    QVariant value(const QString& field) const;
    QVariant valueAt(int row, const QString& field) const;
    QString asString(const QString& field) const;
    int asInt(const QString& field) const { return value(field).toInt(); }
    double asFloat(const QString& field) const { return value(field).toDouble(); }
    QDate asDate(const QString& field) const { return value(field).toDate(); }
    QTime asTime(const QString& field) const { return value(field).toTime(); }
    bool asBool(const QString& field) const { return value(field).toBool(); }
    bool isNull(const QString& field) const;
    // What a screen shows: dates day/month/year, logicals "True"/"False" or empty.
    QString displayText(const QString& field) const;
    QString displayTextAt(int row, const QString& field) const;
    void setValue(const QString& field, const QVariant& value);

    void addLookup(const LookupDef& lookup);
    void addLookup(const QString& name, const QString& keyField, const QString& table, const QString& lookupKey,
                   const QString& resultField);

    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
    bool findKey(const QVariantList& keyValues);
    // Moves to the first row whose leading order fields are at least `values` (an incremental search);
    // to the last row when none is.
    void findNearest(const QVariantList& values);

    State state() const { return m_state; }
    // True while a save or a delete tells what it changed: `scrolled` ends it, so whoever shows only the current
    // row may wait for that one signal instead of reacting to each.
    bool isSettling() const { return m_settling; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    virtual bool isReadOnly() const { return true; }
    void append();
    void edit(); // reads the row again; a row another program deleted is refused
    // Before-post hooks, the write and after-post hooks run in one transaction: any failure rolls all of it back
    // and leaves the row pending (DbError goes on; false when a hook abandoned it). After-post hooks see the row
    // as written (with its new key) while the state is still Insert or Edit; Browse comes after the commit.
    bool post();
    void cancel();
    bool remove(); // the same for before-delete hooks, the delete and after-delete hooks; false when abandoned

    // A hook given a context object goes away with it; one without lives as long as the data set.
    // Saves the pending rows of this data set and of the details linked to it, as every re-read and move does
    // first; throws when a save failed (Abort when a hook abandoned it), leaving the rows pending.
    void settle();
    // A data set whose rows follow this one's current row: its pending row is saved before this one moves.
    void addDetail(DataSet* detail);

    void onNewRecord(Hook h) { addHook(m_newRecord, nullptr, std::move(h)); }
    void onBeforePost(Hook h) { addHook(m_beforePost, nullptr, std::move(h)); }
    void onAfterPost(Hook h) { addHook(m_afterPost, nullptr, std::move(h)); }
    void onBeforeDelete(Hook h) { addHook(m_beforeDelete, nullptr, std::move(h)); }
    void onAfterDelete(Hook h) { addHook(m_afterDelete, nullptr, std::move(h)); }
    void onAfterScroll(Hook h) { addHook(m_afterScroll, nullptr, std::move(h)); }
    void onNewRecord(const QObject* context, Hook h) { addHook(m_newRecord, context, std::move(h)); }
    void onBeforePost(const QObject* context, Hook h) { addHook(m_beforePost, context, std::move(h)); }
    void onAfterPost(const QObject* context, Hook h) { addHook(m_afterPost, context, std::move(h)); }
    void onBeforeDelete(const QObject* context, Hook h) { addHook(m_beforeDelete, context, std::move(h)); }
    void onAfterDelete(const QObject* context, Hook h) { addHook(m_afterDelete, context, std::move(h)); }
    void onAfterScroll(const QObject* context, Hook h) { addHook(m_afterScroll, context, std::move(h)); }

Q_SIGNALS:
    void stateChanged(db::DataSet::State state);
    void scrolled();                         // another row became current
    void fieldChanged(const QString& field); // a value of the pending row changed, or a lookup keyed by it
    void rowsReset();                        // the row list was read again
    void rowChanged(int row);

protected:
    virtual void doOpen() = 0;
    virtual void doClose() = 0;
    virtual int rowCount() const = 0;
    virtual QVector<QVariant> rowValues(int row) const = 0; // values in fields() order
    virtual const QVector<OrderItem>& orderItems() const = 0;
    virtual int doLocate(const Filter& where) = 0; // first matching position in order, or -1
    // Writes the pending row (inside the post's transaction) and returns its identity; the buffer then holds the
    // row as written (an engine-numbered key filled in).
    virtual qint64 doWrite(State state, QVector<QVariant>& buffer, const QVector<bool>& modified);
    // After the commit: where the written row now stands (-1 when it left the set).
    virtual int placeWritten(qint64 identity, bool added)
    {
        Q_UNUSED(identity)
        Q_UNUSED(added)
        return -1;
    }
    virtual void doDelete(int row);                // inside the delete's transaction
    virtual int forgetRow(int row) { return row; } // after the commit; the position that becomes current
    // The row's values as stored now, read again before an edit; refused when the row is gone.
    virtual QVector<QVariant> freshRowValues(int row) { return rowValues(row); }
    virtual void prepareNewRow(QVector<QVariant>& buffer) { Q_UNUSED(buffer) }
    virtual QStringList keyFields() const { return {}; }
    // The values of the order fields at a row, in order; searches probe rows through it.
    virtual QVector<QVariant> orderValuesAt(int row) const;
    virtual qint64 rowIdentity(int row) const { return row; }
    virtual int positionOfIdentity(qint64 id) const { return id < rowCount() ? int(id) : -1; }

    void setFields(QVector<FieldDef> fields);
    void rowsChanged(); // after the row list was rebuilt: clamp the position, notify
    void reread();      // the rows again, without touching a pending row
    bool postPending(); // settle() for moves: false, not Abort, when a hook abandoned the save
    void setPosition(int row, bool notify = true);
    int lowerBound(const QVariantList& values, bool primaryOnly) const;
    static int compareValues(const FieldDef& f, Compare c, const QVariant& a, const QVariant& b, bool primaryOnly);

    QVector<FieldDef> m_fields;
    QHash<QString, int> m_fieldByName; // by the exact spelling
    QVector<QVariant> m_buffer;
    QVector<bool> m_modified;

private:
    friend class Database;
    void rereadAfterRollback() noexcept; // the rows this set placed during a batch that was rolled back

    struct HookEntry {
        Hook hook;
        QPointer<const QObject> context;
        bool bound = false; // had a context: dies with it
    };
    using HookList = std::vector<HookEntry>;
    static void addHook(HookList& list, const QObject* context, Hook h);
    void setState(State s);
    void runHooks(HookList& hooks);
    void validate() const;
    QString formatted(const QString& field, const QVariant& value) const; // display format applied
    QVariant lookupValue(const LookupDef& l, const std::function<QVariant(const QString&)>& source) const;
    int fieldIndex(const QString& name) const;
    const LookupDef* lookupDef(const QString& name) const;

    Database& m_db;
    State m_state = State::Inactive;
    int m_pos = -1;
    int m_returnPos = -1; // where the pending row was started: current again when the posted row leaves the set
    bool m_settling = false;
    bool m_bof = true;
    bool m_eof = true;
    QVector<LookupDef> m_lookups;
    mutable QHash<QString, QHash<QString, QVariant>> m_lookupCache;
    HookList m_newRecord, m_beforePost, m_afterPost, m_beforeDelete, m_afterDelete, m_afterScroll;
    QVector<QPointer<DataSet>> m_details;
};

} // namespace db
