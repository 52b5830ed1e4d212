/*
 * Keeps the rules for the users of TbLogin: lookups by exact name, password checks against the
 * stored hash through crypto::PasswordHash, and writes of new hashes. Only passwordHash, exists,
 * verify, mustChooseOwnPassword, setPassword and checkAdd reach the database. checkChange and
 * checkDelete work on the row's user and hash, which the caller has already read. The check
 * methods return a message to show, or an empty text when the step may go on. The administrator
 * with the initial password is refused everywhere except in mustChooseOwnPassword, which detects
 * exactly that case.
 */
#include "Users.h"

#include "datastore/SystemSettings.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/DbError.h"

namespace shell {

const char* const Users::InvalidAdministrator = "Administrador Inválido!";
const char* const Users::InvalidUser = "Usuário Inválido!";
const char* const Users::InvalidPassword = "Senha Inválida!";
const char* const Users::AdministratorNotDeleted = "Kelma não pode ser excluido!";
const char* const Users::Deleted = "Usuário excluido com sucesso!";
const char* const Users::NameMissing = "Digite o nome do usuário!";
const char* const Users::PasswordMissing = "Digite sua senha!";
const char* const Users::NewPasswordMissing = "Digite a nova senha do administrador!";
const char* const Users::NewPasswordIsInitial = "A nova senha não pode ser a senha inicial!";
const char* const Users::NewPasswordMismatch = "As duas senhas digitadas não conferem!";

QString Users::administrator()
{
    return QStringLiteral("Kelma");
}

QString Users::initialPassword()
{
    return datastore::SystemSettings::initialPassword();
}

QString Users::passwordHash(db::Database& db, const QString& name)
{
    // An empty name returns at once without a query, so callers that verify an unnamed user
    // compare against an empty hash.
    if (name.isEmpty())
        return {};
    return db.lookup(QStringLiteral("TbLogin"), QStringLiteral("Usuario"), name, QStringLiteral("Senha")).toString();
}

bool Users::exists(db::Database& db, const QString& name)
{
    return !name.isEmpty() && db.count(QStringLiteral("TbLogin"), db::Filter::eq(QStringLiteral("Usuario"), name)) > 0;
}

bool Users::verify(db::Database& db, const QString& name, const QString& password)
{
    // Everyone knows the initial password, so it must not stand for the administrator.
    if (name == administrator() && password == initialPassword())
        return false;
    // The initial-password test comes before the hash, so the administrator is refused even when
    // the stored hash really matches the initial password.
    return crypto::PasswordHash::verify(password, passwordHash(db, name));
}

// This is the counterpart of verify: it is true only in the case verify refuses, and only while
// the stored hash still matches. An administrator who has already chosen a password but types the
// initial one gets false from both methods.
bool Users::mustChooseOwnPassword(db::Database& db, const QString& name, const QString& password)
{
    return name == administrator() && password == initialPassword() &&
           crypto::PasswordHash::verify(password, passwordHash(db, name));
}

QString Users::checkNewAdministratorPassword(const QString& password, const QString& confirmation)
{
    // The order of the tests decides the message. An empty password with an empty confirmation
    // reports NewPasswordMissing, not a mismatch.
    if (password.isEmpty())
        return QString::fromUtf8(NewPasswordMissing);
    if (password == initialPassword())
        return QString::fromUtf8(NewPasswordIsInitial);
    if (confirmation != password)
        return QString::fromUtf8(NewPasswordMismatch);
    return {};
}

void Users::setPassword(db::Database& db, const QString& name, const QString& password)
{
    // The hash is made before anything is written, so a hashing failure throws before the database
    // is touched.
    const QString hash = hashFor(password);
    const QString table = QStringLiteral("TbLogin");
    // An update that matches no row means the user is not there yet, so the insert makes
    // setPassword create the user as well.
    if (db.update(table, db::Filter::eq(QStringLiteral("Usuario"), name), {{QStringLiteral("Senha"), hash}}) == 0)
        db.insert(table, {{QStringLiteral("Usuario"), name}, {QStringLiteral("Senha"), hash}});
}

QString Users::checkAdd(db::Database& db, const QString& typedName, const QString& typedPassword)
{
    if (typedName != administrator())
        return QString::fromUtf8(InvalidAdministrator);
    // Going through verify means the initial password is refused here with InvalidPassword.
    if (!verify(db, administrator(), typedPassword))
        return QString::fromUtf8(InvalidPassword);
    return {};
}

QString Users::checkChange(const QString& rowUser, const QString& rowHash, const QString& typedName,
                           const QString& typedPassword)
{
    // An empty rowUser means no row is positioned, and it is refused with the same message as a
    // wrong name.
    if (rowUser.isEmpty() || typedName != rowUser)
        return QString::fromUtf8(InvalidUser);
    const bool initialForAdministrator = rowUser == administrator() && typedPassword == initialPassword();
    if (initialForAdministrator || !crypto::PasswordHash::verify(typedPassword, rowHash))
        return QString::fromUtf8(InvalidPassword);
    return {};
}

QString Users::checkDelete(const QString& rowUser, const QString& rowHash, const QString& typedName,
                           const QString& typedPassword)
{
    if (rowUser.isEmpty() || typedName != rowUser)
        return QString::fromUtf8(InvalidUser);
    // Refused before the password is even looked at.
    if (typedName == administrator())
        return QString::fromUtf8(AdministratorNotDeleted);
    if (!crypto::PasswordHash::verify(typedPassword, rowHash))
        return QString::fromUtf8(InvalidPassword);
    return {};
}

QString Users::checkSave(const QString& name, const QString& password)
{
    if (name.isEmpty())
        return QString::fromUtf8(NameMissing);
    if (password.isEmpty())
        return QString::fromUtf8(PasswordMissing);
    // Saved back, the initial password would hand the administrator to anyone again.
    if (name == administrator() && password == initialPassword())
        return QString::fromUtf8(NewPasswordIsInitial);
    return {};
}

bool Users::canRename(const QString& rowUser)
{
    return rowUser != administrator();
}

QString Users::hashFor(const QString& password)
{
    const QString hash = crypto::PasswordHash::hash(password);
    // An empty result from PasswordHash::hash is treated as a failure and raised as a DbError, so
    // an empty hash is never stored.
    if (hash.isEmpty())
        throw db::DbError(QStringLiteral("Não foi possível gerar a senha do usuário."));
    return hash;
}

} // namespace shell
