#include "DbChoiceBox.h"

namespace ui {

DbChoiceBox::DbChoiceBox(const QStringList& choices, db::DataSet* dataSet, const QString& field, QWidget* parent)
    : QComboBox(parent), m_link(new FieldLink(this))
{
    addItems(choices);
    connect(m_link, &FieldLink::refreshNeeded, this, &DbChoiceBox::showValue);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_link->write(itemText(index)))
            showValue();
    });
    m_link->bind(dataSet, field);
    showValue();
}

void DbChoiceBox::showValue()
{
    setEnabled(!m_link->isReadOnly());
    // A stored text that is not one of the choices still shows, as the only thing the box can say about it.
    const QString value = m_link->value().toString();
    int index = value.isEmpty() ? -1 : findText(value);
    if (index < 0 && !value.isEmpty()) {
        addItem(value);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

} // namespace ui
