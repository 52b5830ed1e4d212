#include "DbAction.h"

#include "Dialogs.h"
#include "platform/db/DbError.h"

namespace ui {

bool runDbAction(const std::function<void()>& action)
{
    // Qt's event loop must not see an exception, so every user-started data operation ends here.
    try {
        action();
        return true;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    } catch (const db::Abort&) {
    }
    return false;
}

} // namespace ui
