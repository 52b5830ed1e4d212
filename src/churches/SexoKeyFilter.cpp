#include "SexoKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace churches {

bool SexoKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Keys without a character (arrows, Delete, F-keys) move or edit as usual; only typed characters are judged.
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const bool letter = text.size() == 1 && QStringLiteral("FM").contains(text.toUpper()) &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!letter)
        return true;
    if (auto* box = qobject_cast<QLineEdit*>(watched))
        box->selectAll();
    return false;
}

} // namespace churches
