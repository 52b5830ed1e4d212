#pragma once

class QWidget;

namespace db {
class Database;
}

namespace shell {

// The start-up login over the main window, modal. True when a user logged in (the access-log row is written);
// false when the program must end (quit, fourth failed attempt, login abandoned).
bool runStartupLogin(db::Database& db, QWidget* parent);

// Ferramentas > "Login Config": applies the consult-only refusal first, then the user administration, modal.
void openUserAdmin(db::Database& db, QWidget* parent);

// Ferramentas > "Login Histórico": the access history, modal, with no test.
void openAccessHistory(db::Database& db, QWidget* parent);

} // namespace shell
