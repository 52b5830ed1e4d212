/*
 * A check box bound to a data set field through a FieldLink: it shows the field's value and writes
 * clicks back.
 */
#include "DbCheckBox.h"

namespace ui {

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbCheckBox::showValue);
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_link->write(checked))
            showValue();
    });
    showValue();
}

DbCheckBox::DbCheckBox(const QString& text, db::DataSet* dataSet, const QString& field, QWidget* parent)
    : DbCheckBox(text, parent)
{
    bind(dataSet, field);
}

void DbCheckBox::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
}

void DbCheckBox::showValue()
{
    setEnabled(!m_link->isReadOnly());
    setChecked(m_link->value().toBool());
}

} // namespace ui
