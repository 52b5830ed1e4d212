/*
 * Binds a plain-text box to a field, writing each change through a FieldLink and an emptied box as
 * null.
 */
#include "DbMemo.h"

#include <QScopedValueRollback>

namespace ui {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbMemo::showValue);
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::edited);
    showValue();
}

DbMemo::DbMemo(db::DataSet* dataSet, const QString& field, QWidget* parent) : DbMemo(parent)
{
    bind(dataSet, field);
}

void DbMemo::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
}

void DbMemo::showValue()
{
    setReadOnly(m_link->isReadOnly());
    const QString text = m_link->value().toString();
    if (text == toPlainText())
        return;
    // m_loading keeps the textChanged caused by loading the value from being written back as an
    // edit.
    QScopedValueRollback guard(m_loading, true);
    setPlainText(text);
}

void DbMemo::edited()
{
    if (m_loading)
        return;
    const QString text = toPlainText();
    // A refused write shows the stored text again.
    if (!m_link->write(text.isEmpty() ? QVariant() : QVariant(text)))
        showValue();
}

} // namespace ui
