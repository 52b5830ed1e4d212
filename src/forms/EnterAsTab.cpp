/*
 * Filters key presses on the watched widgets, turning Return or Enter into a move to the next
 * control in the focus chain that can take Tab focus.
 */
#include "EnterAsTab.h"

#include <QKeyEvent>
#include <QWidget>

namespace forms {

void EnterAsTab::watch(QWidget* box)
{
    box->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* box = qobject_cast<QWidget*>(watched);
            QWidget* next = box ? box->nextInFocusChain() : nullptr;
            // Skip what cannot take the cursor (hidden or disabled boxes, labels).
            while (next && next != box &&
                   (!next->isEnabled() || !next->isVisibleTo(box->window()) || !(next->focusPolicy() & Qt::TabFocus)))
                next = next->nextInFocusChain();
            if (next && next != box)
                next->setFocus(Qt::TabFocusReason);
            // The key is consumed even when no other control can take the cursor, so Enter never
            // reaches a default button.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
