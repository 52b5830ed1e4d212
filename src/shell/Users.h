#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace shell {

// The users of TbLogin and the rules of their administration. Names compare exactly (case matters); passwords
// are kept as salted hashes, so every check verifies against the hash and every save stores a new one.
class Users {
public:
    static QString administrator();   // the built-in user, never deleted nor renamed
    static QString initialPassword(); // what the installation gives its users; never the administrator's way in

    // The stored hash of the user with exactly this name; empty when there is none.
    static QString passwordHash(db::Database& db, const QString& name);
    static bool exists(db::Database& db, const QString& name);
    // The initial password never verifies for the administrator, whatever is stored.
    static bool verify(db::Database& db, const QString& name, const QString& password);
    // The administrator typed the initial password and still has it: a new one must be chosen before going on.
    static bool mustChooseOwnPassword(db::Database& db, const QString& name, const QString& password);
    // A new administrator password typed twice: not empty, not the initial one, both the same.
    static QString checkNewAdministratorPassword(const QString& password, const QString& confirmation);
    // Stores a fresh salted hash; throws db::DbError when it cannot.
    static void setPassword(db::Database& db, const QString& name, const QString& password);

    // Each check returns the message to show, or an empty text when the step may go on.
    // Adding needs the administrator's name and current password, whoever is logged in.
    static QString checkAdd(db::Database& db, const QString& typedName, const QString& typedPassword);
    // Changing and deleting need the positioned user's own name and password.
    static QString checkChange(const QString& rowUser, const QString& rowHash, const QString& typedName,
                               const QString& typedPassword);
    static QString checkDelete(const QString& rowUser, const QString& rowHash, const QString& typedName,
                               const QString& typedPassword);
    static QString checkSave(const QString& name, const QString& password);
    static bool canRename(const QString& rowUser);

    static QString hashFor(const QString& password); // throws db::DbError when no hash could be made

    static const char* const InvalidAdministrator;
    static const char* const InvalidUser;
    static const char* const InvalidPassword;
    static const char* const AdministratorNotDeleted;
    static const char* const Deleted;
    static const char* const NameMissing;
    static const char* const PasswordMissing;
    static const char* const NewPasswordMissing;
    static const char* const NewPasswordIsInitial;
    static const char* const NewPasswordMismatch;
};

} // namespace shell
