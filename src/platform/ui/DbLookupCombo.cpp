#include "DbLookupCombo.h"

#include "DbAction.h"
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
    delete m_table;
    m_table = new db::Table(database, table, this);
    m_table->setReadOnly(true);
    m_table->setOrder(QStringList{textField});
    m_keyField = keyField;
    m_textField = textField;
    runDbAction([this] { m_table->open(); });
    reloadList();
}

void DbLookupCombo::reloadList()
{
    {
        const QSignalBlocker blocker(this);
        clear();
        if (m_table && m_table->isActive()) {
            runDbAction([this] {
                m_table->refresh();
                for (int row = 0; row < m_table->recordCount(); ++row)
                    addItem(m_table->displayTextAt(row, m_textField), m_table->valueAt(row, m_keyField));
            });
        }
    }
    showValue();
}

QVariant DbLookupCombo::currentKey() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void DbLookupCombo::showValue()
{
    setEnabled(!m_link->isReadOnly());
    const QVariant key = m_link->value();
    int index = -1;
    if (!key.isNull()) {
        for (int i = 0; i < count() && index < 0; ++i)
            if (itemData(i).toLongLong() == key.toLongLong() && itemData(i).toString() == key.toString())
                index = i;
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void DbLookupCombo::chosen(int index)
{
    if (!m_link->write(index < 0 ? QVariant() : itemData(index)))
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
