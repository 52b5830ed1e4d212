#include "ReferenceUsage.h"

#include "platform/db/Database.h"
#include "platform/db/Filter.h"

#include <QStringList>

namespace churches {

namespace {

// "a", "a e b", "a, b e c"
QString joinParts(const QStringList& parts)
{
    if (parts.size() < 2)
        return parts.value(0);
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + parts.last();
}

struct LetterKind {
    const char* table;
    const char* field;
    const char* what; // "%1 carta(s) de ..."
};

const LetterKind kLetters[] = {
    {"TbTranSet", "ParaSetor", "%1 carta(s) de transferência de setor"},
    {"TbCartaRecom", "ParaSetor", "%1 carta(s) de recomendação"},
    {"TbCartMud", "Congregacao", "%1 carta(s) de mudança"},
};

} // namespace

QString campoDeleteRefusal(db::Database& db, const QVariant& codCampo)
{
    if (codCampo.isNull())
        return {};
    const qint64 congregations =
        db.count(QStringLiteral("TbIgr2"), db::Filter::eq(QStringLiteral("CdCampo"), codCampo));
    if (congregations == 0)
        return {};
    return QStringLiteral("Este campo não pode ser excluído: há %1 igreja(s) cadastrada(s) nele.").arg(congregations);
}

QString setorDeleteRefusal(db::Database& db, const QVariant& cod)
{
    if (cod.isNull())
        return {};
    const QString name =
        db.lookup(QStringLiteral("TbSetor"), QStringLiteral("Cod"), cod, QStringLiteral("Setor")).toString();
    // A sector without a name cannot have been chosen in a letter by its name.
    if (name.trimmed().isEmpty())
        return {};
    QStringList parts;
    for (const LetterKind& kind : kLetters) {
        const QString table = QLatin1String(kind.table);
        const QString field = QLatin1String(kind.field);
        // A letter keeps as much of the name as its field holds.
        const db::FieldDef* def = db.table(table).field(field);
        const QString stored = def && def->length > 0 ? name.left(def->length) : name;
        const qint64 n = db.count(table, db::Filter::eq(field, stored));
        if (n > 0)
            parts << QString::fromUtf8(kind.what).arg(n);
    }
    if (parts.isEmpty())
        return {};
    return QStringLiteral("Este setor não pode ser excluído: ele consta em %1.").arg(joinParts(parts));
}

} // namespace churches
