/*
 * Builds a control's object name from a field or action and a kind.
 */
#include "ControlNames.h"

namespace ui {

QString controlName(const QString& fieldOrAction, const QString& kind)
{
    QString stem = fieldOrAction;
    stem.remove(u'_');
    stem.remove(u' ');
    // An all-capital stem, or an empty one, is lowered whole.
    if (stem == stem.toUpper())
        stem = stem.toLower();
    else if (!stem.isEmpty())
        stem[0] = stem[0].toLower();
    return stem + kind;
}

} // namespace ui
