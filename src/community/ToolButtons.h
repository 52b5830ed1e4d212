#pragma once

#include <QString>
#include <QStyle>

class QMenu;
class QToolBar;
class QToolButton;

namespace community {

// A picture button of a form's toolbar: its hint is also its accessible name, and it never takes the cursor from the
// box being typed.
QToolButton* addToolButton(QToolBar* bar, const QString& hint, const char* name, QStyle::StandardPixmap icon);
// The same button dropping down `menu` (named `menuName`) at a click.
QMenu* addMenuButton(QToolBar* bar, const QString& hint, const char* name, QStyle::StandardPixmap icon,
                     const char* menuName);

} // namespace community
