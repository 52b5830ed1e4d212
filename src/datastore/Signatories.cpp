/*
 * Builds the three names that sign a document from one of two sources. For the head church they
 * are typed text in its single profile row. For a congregation, its TbIgr2 row holds member
 * numbers, which are turned into names through TbCad. Every name is trimmed before it is returned.
 */
#include "Signatories.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace datastore {

namespace {

QString memberName(db::Database& db, const QVariant& registro)
{
    // A null or non-positive member number means no member was chosen, so it gives an empty name
    // without querying TbCad.
    if (registro.isNull() || registro.toLongLong() <= 0)
        return {};
    return db.lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), registro, QStringLiteral("Nome")).toString();
}

} // namespace

Signatories Signatories::headChurch(db::Database& db)
{
    db::Table profile(db, QStringLiteral("TbIgr"));
    profile.setReadOnly(true);
    profile.open();
    Signatories names;
    // With no profile row all three names stay empty.
    if (!profile.isEmpty()) {
        profile.first();
        names.pastor = profile.asString(QStringLiteral("Pastor")).trimmed();
        names.secretario = profile.asString(QStringLiteral("Secretario")).trimmed();
        names.tesoureiro = profile.asString(QStringLiteral("Tesoureiro")).trimmed();
    }
    return names;
}

Signatories Signatories::congregation(db::Database& db, int reg2)
{
    // Each call reads one column of the TbIgr2 row whose Reg2 equals reg2, and gives a member
    // number for memberName.
    const auto field = [&](const char* name) {
        return db.lookup(QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), reg2, QLatin1String(name));
    };
    Signatories names;
    // A non-positive number cannot be a congregation, so no lookup is made and all three names
    // stay empty.
    if (reg2 <= 0)
        return names;
    names.pastor = memberName(db, field("CdPastor")).trimmed();
    names.secretario = memberName(db, field("CdSecretario")).trimmed();
    names.tesoureiro = memberName(db, field("CdTesoureiro")).trimmed();
    return names;
}

} // namespace datastore
