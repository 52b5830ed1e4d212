/*
 * Builds the icon-only toolbar buttons the forms share. addToolButton wraps makeToolButton and
 * places its result, and addMenuButton wraps addToolButton and hangs a menu on it, so all three
 * give the same look.
 */
#include "ToolButtons.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace forms {

QToolButton* makeToolButton(QWidget* parent, const QString& hint, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(hint);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    // `parent` must not be null, since its style supplies the icon.
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* addToolButton(QToolBar* bar, const QString& hint, const char* name, QStyle::StandardPixmap icon)
{
    QToolButton* b = makeToolButton(bar, hint, name, icon);
    bar->addWidget(b);
    return b;
}

QMenu* addMenuButton(QToolBar* bar, const QString& hint, const char* name, QStyle::StandardPixmap icon,
                     const char* menuName)
{
    QToolButton* b = addToolButton(bar, hint, name, icon);
    // The menu is parented to the button and so is deleted with it; InstantPopup opens it at any
    // click on the button.
    auto* menu = new QMenu(b);
    menu->setObjectName(QLatin1String(menuName));
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

} // namespace forms
