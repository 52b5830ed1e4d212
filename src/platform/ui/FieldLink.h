#pragma once

#include "platform/db/DataSet.h"

#include <QObject>
#include <QPointer>

namespace ui {

// What every data-aware control shares: the data set and field it shows, when to show the value again, and
// how a keystroke turns into an edit of the current row.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    db::DataSet* dataSet() const { return m_dataSet; }
    QString field() const { return m_field; }
    const db::FieldDef* fieldDef() const;

    QVariant value() const;  // null without a data set or a current row
    bool isReadOnly() const; // nothing to write into
    // Puts a browsing data set into Edit; true when a row is pending afterwards.
    bool beginEdit();
    // Writes into the pending row (starting the edit first); false when refused.
    bool write(const QVariant& value);

Q_SIGNALS:
    void refreshNeeded(); // show the current value (and read-only state) again

private:
    void changed();
    void changedUnlessSettling(); // a settling data set says `scrolled` last: one refresh then is enough

    QPointer<db::DataSet> m_dataSet;
    QString m_field;
    bool m_writing = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace ui
