/*
 * A caption that acts like a link. A left-button release inside the label emits clicked and then
 * opens the combo's maintenance form. As the combo's buddy, its mnemonic moves focus to the combo.
 */
#include "LookupLabel.h"

#include "DbLookupCombo.h"

#include <QMouseEvent>

namespace ui {

LookupLabel::LookupLabel(const QString& caption, DbLookupCombo* combo, QWidget* parent)
    : QLabel(caption, parent), m_combo(combo)
{
    setBuddy(combo);
    setCursor(Qt::PointingHandCursor);
}

void LookupLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    Q_EMIT clicked();
    if (m_combo)
        m_combo->openMaintenance();
}

} // namespace ui
