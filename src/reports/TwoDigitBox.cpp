/*
 * Provides a two-character line edit: keyPressEvent lets keys without printable text and single
 * digits through, beeps at any other printable text, and moves the focus on once the second digit
 * fills the box; focusOutEvent emits left only for focus moves inside the window.
 */
#include "TwoDigitBox.h"

#include "platform/ui/Dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace reports {

TwoDigitBox::TwoDigitBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(2);
    setAlignment(Qt::AlignCenter);
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
}

void TwoDigitBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys with no printable text, such as backspace, arrows or Tab, are not characters and reach
    // QLineEdit unchanged.
    const bool character = !typed.isEmpty() && typed.at(0).isPrint();
    // Printable text longer than one character is refused too, even if it is all digits.
    if (character && !(typed.size() == 1 && typed.at(0).isDigit())) {
        ui::dialogs().beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // Tested after the base handler so the text already holds the new digit: typing "1" then "2"
    // gives length 2, equal to maxLength, and the focus moves on.
    if (character && text().size() == maxLength())
        focusNextChild();
}

void TwoDigitBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move within the window: switching to another program or closing the window checks nothing.
    const Qt::FocusReason r = event->reason();
    if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
        r == Qt::ShortcutFocusReason || r == Qt::OtherFocusReason)
        Q_EMIT left();
}

} // namespace reports
