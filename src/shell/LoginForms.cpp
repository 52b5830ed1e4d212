/*
 * Opens the login-related dialogs modally over `parent`; each dialog is created and destroyed
 * within its call.
 */
#include "LoginForms.h"

#include "forms/ConsultOnly.h"
#include "TFHistoricoLogin.h"
#include "TFLogIni.h"
#include "TFLogin.h"

#include <memory>

namespace shell {

bool runStartupLogin(db::Database& db, QWidget* parent)
{
    const auto form = std::make_unique<TFLogIni>(db, parent);
    // Any result other than LoggedIn, a closed dialog included, counts as false.
    return form->exec() == TFLogIni::LoggedIn;
}

void openUserAdmin(db::Database& db, QWidget* parent)
{
    // Returns early when refuseIfConsultOnly reports a refusal, so the form is never built.
    if (forms::refuseIfConsultOnly(db))
        return;
    const auto form = std::make_unique<TFLogin>(db, parent);
    form->exec();
}

void openAccessHistory(db::Database& db, QWidget* parent)
{
    const auto form = std::make_unique<TFHistoricoLogin>(db, parent);
    form->exec();
}

} // namespace shell
