#include "TimeBox.h"

#include "platform/ui/Dialogs.h"

#include <QFocusEvent>
#include <QTimer>

namespace agenda {

TimeBox::TimeBox(QWidget* parent) : ui::MaskLineEdit(parent)
{
    setEditMask(ui::EditMask(QStringLiteral("!90:00;1;_")));
}

QTime TimeBox::time() const
{
    // Hours may be one or two digits (the mask's leading blank is trimmed); minutes are always two.
    QString digits;
    for (const QChar c : text())
        if (c.isDigit())
            digits += c;
    if (digits.size() < 3)
        return {};
    return QTime(digits.left(digits.size() - 2).toInt(), digits.right(2).toInt()); // invalid beyond 23:59
}

void TimeBox::focusOutEvent(QFocusEvent* event)
{
    ui::MaskLineEdit::focusOutEvent(event);
    bool typed = false;
    for (const QChar c : text())
        typed = typed || c.isDigit();
    // A popup or another window taking the focus is no leaving; an empty box is checked when posting.
    if (m_warning || !typed || time().isValid() || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason)
        return;
    m_warning = true;
    ui::dialogs().warning(QStringLiteral("Hora inválida"));
    m_warning = false;
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

} // namespace agenda
