/*
 * Binds a masked line edit to a data set field, and what is typed goes to the row as the mask's
 * stored text. An incomplete value is warned about once and refused in two places. On focus-out
 * the box takes focus back, and before a post it throws db::Abort.
 */
#include "DbMaskEdit.h"

#include "Dialogs.h"
#include "platform/db/DbError.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace ui {

DbMaskEdit::DbMaskEdit(QWidget* parent) : MaskLineEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbMaskEdit::showValue);
    connect(this, &MaskLineEdit::maskedEdited, this, &DbMaskEdit::edited);
}

DbMaskEdit::DbMaskEdit(db::DataSet* dataSet, const QString& field, const QString& mask, QWidget* parent)
    : DbMaskEdit(parent)
{
    setMask(mask);
    bind(dataSet, field);
}

void DbMaskEdit::setMask(const QString& mask)
{
    setEditMask(EditMask(mask));
    showValue();
}

void DbMaskEdit::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
    if (!dataSet)
        return;
    dataSet->onBeforePost(this, [this](db::DataSet& ds) {
        if (m_link->dataSet() == &ds && refuse())
            throw db::Abort();
    });
}

bool DbMaskEdit::isAcceptable() const
{
    // With no mask set, any text is acceptable.
    return editMask().isNull() || editMask().isEmpty(text()) || editMask().isComplete(text());
}

void DbMaskEdit::showValue()
{
    setReadOnly(m_link->isReadOnly());
    // A value loaded from the row clears m_dirty, so it is never refused, however incomplete it
    // is.
    m_dirty = m_warned = false;
    setStoredText(m_link->value().toString());
}

void DbMaskEdit::edited()
{
    m_dirty = true;
    m_warned = false;
    const QString stored = storedText();
    // A null stored text is written as a null value, and a refused write puts the stored value
    // back.
    if (!m_link->write(stored.isNull() ? QVariant() : QVariant(stored)))
        showValue();
}

bool DbMaskEdit::refuse()
{
    if (!m_dirty || isAcceptable())
        return false;
    if (!m_warned) {
        m_warned = true;
        dialogs().warning(QStringLiteral("Valor incompleto: %1").arg(text()));
    }
    return true;
}

void DbMaskEdit::focusInEvent(QFocusEvent* event)
{
    MaskLineEdit::focusInEvent(event);
    m_warned = false;
}

void DbMaskEdit::focusOutEvent(QFocusEvent* event)
{
    MaskLineEdit::focusOutEvent(event);
    // Switching windows or opening a menu is not leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Focus is taken back from the event loop, after the focus change under way has finished.
    if (refuse())
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

} // namespace ui
