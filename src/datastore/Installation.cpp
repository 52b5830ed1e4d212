/*
 * Creates and opens the shared database. openDatabase builds a Database on the resolved alias with
 * the schema and sets the table password it expects. It then opens the database with installRows,
 * run when the database is created, and upgradeSteps, run for older versions. installRows writes
 * the fixed code rows, an empty configuration row, an empty church profile row and the initial
 * user logins.
 */
#include "Installation.h"

#include "Schema.h"
#include "SystemSettings.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaSteps.h"

namespace datastore {

void installRows(db::Database& db)
{
    // Codes 1-4 are fixed: the registers and reports test them by number.
    const QStringList kinds{QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Criança"),
                            QStringLiteral("Congregado")};
    // Codes count from 1 in list order, so reordering a list changes what each code means.
    for (int i = 0; i < kinds.size(); ++i)
        db.insert(QStringLiteral("TbMemb"), {{QStringLiteral("CdMem"), i + 1}, {QStringLiteral("Membro"), kinds[i]}});

    const QStringList presence{QStringLiteral("Presente"), QStringLiteral("Justificativa"), QStringLiteral("Ausente")};
    for (int i = 0; i < presence.size(); ++i)
        db.insert(QStringLiteral("TbReuCtr"),
                  {{QStringLiteral("Cod"), i + 1}, {QStringLiteral("Controle"), presence[i]}});

    // Code 2 must be the married state: it unlocks spouse and wedding date on the member record.
    const QStringList civil{QStringLiteral("Solteiro(a)"), QStringLiteral("Casado(a)"), QStringLiteral("Divorciado(a)"),
                            QStringLiteral("Viúvo(a)"), QStringLiteral("Separado(a)")};
    for (int i = 0; i < civil.size(); ++i)
        db.insert(QStringLiteral("TbEstCiv"),
                  {{QStringLiteral("CdEstCiv"), i + 1}, {QStringLiteral("EstadoCivil"), civil[i]}});

    db.insert(QStringLiteral("TbConFig"), {{QStringLiteral("CdIgreja"), 0}});

    // The profile table needs the table password, so whatever password was registered is saved
    // here and put back once the protected rows are written.
    const QString registered = db.registeredPassword();
    db.registerPassword(SystemSettings::tablePassword());
    // An empty profile row, so church() finds a first row to read.
    db.insert(QStringLiteral("TbIgr"), {});

    const QString initial = SystemSettings::initialPassword();
    for (const QString& user : {QStringLiteral("Kelma"), QStringLiteral("sacrium")}) {
        // A hash is made for each user. An empty hash throws, and the installation stops before
        // that login is written.
        const QString hash = crypto::PasswordHash::hash(initial);
        if (hash.isEmpty())
            throw db::DbError(QStringLiteral("Não foi possível gerar a senha inicial do usuário %1.").arg(user));
        db.insert(QStringLiteral("TbLogin"), {{QStringLiteral("Usuario"), user}, {QStringLiteral("Senha"), hash}});
    }
    db.registerPassword(registered);
}

// What an older database needs besides the tables and folded copies the layer adds by itself.
static void upgradeSteps(db::Database& db, int fromVersion)
{
    // The version checks accumulate: a version-2 database runs the version-3 steps and then the
    // version-4 steps, in that order.
    if (fromVersion < 3) {
        db.widenColumn(QStringLiteral("TbFam"), QStringLiteral("End"));
        db.widenColumn(QStringLiteral("TbVisPed"), QStringLiteral("CdVisita"));
        db::SchemaSteps::dropRequired(db, QStringLiteral("TbReuPres"), QStringLiteral("CdMem"));
    }
    if (fromVersion < 4) {
        const db::TableDef& birthdays = db.table(QStringLiteral("TbAniv"));
        const QStringList stored = db.storedIndexes(birthdays.name);
        // Creates only the birthday indexes whose stored names are missing, compared regardless of
        // case. Indexes already present are left alone.
        for (const db::IndexDef& index : birthdays.indexes)
            if (!stored.contains(birthdays.storedIndexName(index), Qt::CaseInsensitive))
                db.createIndex(birthdays, index);
    }
}

std::unique_ptr<db::Database> openDatabase(const QString& alias, db::OpenMode mode)
{
    // The caller owns the returned database.
    auto database = std::make_unique<db::Database>(db::Location::resolve(alias), schema());
    database->setExpectedPassword(SystemSettings::tablePassword());
    database->open(installRows, upgradeSteps, mode);
    return database;
}

} // namespace datastore
