#pragma once

#include <QString>
#include <QStyle>

class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace forms {

// A picture button in the style of every form's toolbar, not yet placed: its hint is also its text and accessible
// name, and it never takes the cursor from the box being typed.
QToolButton* makeToolButton(QWidget* parent, const QString& hint, const char* name, QStyle::StandardPixmap icon);
// The same button placed at the end of `bar`.
QToolButton* addToolButton(QToolBar* bar, const QString& hint, const char* name, QStyle::StandardPixmap icon);
// The same button dropping down `menu` (named `menuName`) at a click.
QMenu* addMenuButton(QToolBar* bar, const QString& hint, const char* name, QStyle::StandardPixmap icon,
                     const char* menuName);

} // namespace forms
