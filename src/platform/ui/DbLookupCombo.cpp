#include "DbLookupCombo.h"

#include "DbAction.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Table.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace ui {

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent), m_link(new FieldLink(this))
{
    setEditable(false);
    connect(m_link, &FieldLink::refreshNeeded, this, &DbLookupCombo::showValue);
    connect(this, &QComboBox::activated, this, &DbLookupCombo::chosen);
}

void DbLookupCombo::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
}

void DbLookupCombo::setLookup(db::Database& database, const QString& table, const QString& keyField,
                              const QString& textField)
{
    db::Table* old = m_table;
    m_table = new db::Table(database, table, this);
    m_table->setReadOnly(true);
    m_table->setOrder(QStringList{textField});
    m_keyField = keyField;
    m_textField = textField;
    auto* model = new db::DataSetModel(m_table, {{textField, {}}}, this);
    {
        const QSignalBlocker blocker(this);
        setModel(model); // the previous list goes with it
    }
    // Whoever re-reads the table (a refresh, a new filter), the choice is shown again on the new rows.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_absentKey = QVariant();
        showValue();
    });
    m_absentKey = QVariant();
    delete old;
    reloadList();
}

void DbLookupCombo::reloadList()
{
    // The re-read resets the list, which shows the value again.
    const bool reread = m_table && runDbAction([this] {
                            if (m_table->isActive())
                                m_table->refresh();
                            else
                                m_table->open();
                        });
    if (!reread)
        showValue();
}

QVariant DbLookupCombo::keyAt(int row) const
{
    QVariant key;
    if (m_table && row >= 0)
        runDbAction([&] { key = m_table->valueAt(row, m_keyField); });
    return key;
}

QVariant DbLookupCombo::currentKey() const
{
    return keyAt(currentIndex());
}

int DbLookupCombo::rowOfKey(const QVariant& key)
{
    if (key.isNull() || !m_table || !m_table->isActive())
        return -1;
    // The same number and the same text: a listed key of another type or spelling is no match.
    const auto same = [&key](const QVariant& listed) {
        return listed.toLongLong() == key.toLongLong() && listed.toString() == key.toString();
    };
    // A new member's codes start at 0, which no code table lists: each refresh would search for it again.
    if (m_absentKey.isValid() && same(m_absentKey))
        return -1;
    int row = -1;
    const bool searched = runDbAction([&] {
        // The table's own current row first: showing the same row again reads nothing.
        if ((m_table->recNo() >= 0 && same(m_table->value(m_keyField))) || m_table->locate(m_keyField, key))
            row = same(m_table->value(m_keyField)) ? m_table->recNo() : -1;
    });
    if (searched && row < 0)
        m_absentKey = key;
    return row;
}

void DbLookupCombo::showValue()
{
    setEnabled(!m_link->isReadOnly());
    const int row = rowOfKey(m_link->value());
    const QSignalBlocker blocker(this);
    setCurrentIndex(row);
}

void DbLookupCombo::chosen(int index)
{
    if (!m_link->write(keyAt(index)))
        showValue();
}

void DbLookupCombo::clearChoice()
{
    if (m_link->isReadOnly())
        return;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(-1);
    }
    chosen(-1);
}

void DbLookupCombo::openMaintenance()
{
    if (!m_maintenance)
        return;
    m_maintenance();
    // The form may have added, renamed or removed codes.
    reloadList();
}

void DbLookupCombo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        openMaintenance();
        return;
    }
    if (event->key() == Qt::Key_F7 && event->modifiers() == Qt::NoModifier) {
        clearChoice();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace ui
