#include "Dialogs.h"

#include "QtDialogs.h"

#include <QGuiApplication>

namespace ui {

static Dialogs* s_installed = nullptr;

Dialogs::~Dialogs()
{
    // A service destroyed while installed must not leave a dangling pointer behind.
    if (s_installed == this)
        s_installed = nullptr;
}

QString Dialogs::title()
{
    return QGuiApplication::applicationDisplayName();
}

Dialogs& dialogs()
{
    static QtDialogs real;
    return s_installed ? *s_installed : real;
}

void setDialogs(Dialogs* dialogs)
{
    s_installed = dialogs;
}

} // namespace ui
