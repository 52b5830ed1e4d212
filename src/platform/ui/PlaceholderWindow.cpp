/*
 * Shows the HTML that describe returns in a bare label window and runs the event loop. A
 * db::DbError reaching here is shown as an error dialog, and the program ends with 1.
 */
#include "PlaceholderWindow.h"

#include "Dialogs.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QLabel>

namespace ui {

int runPlaceholderWindow(QApplication& app, const std::function<QString()>& describe)
{
    try {
        QLabel window(describe());
        window.setWindowTitle(QApplication::applicationDisplayName());
        window.setMargin(24);
        window.show();
        return app.exec();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return 1;
    }
}

} // namespace ui
