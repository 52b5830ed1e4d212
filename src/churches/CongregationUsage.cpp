#include "CongregationUsage.h"

#include "platform/db/Database.h"
#include "platform/db/Filter.h"

#include <QStringList>

namespace churches {

namespace {

const QString kMembers = QStringLiteral("membros");

} // namespace

const std::vector<CongregationDependent>& congregationDependents()
{
    // Kinds kept in two tables (a family and its members, a visitor and its follow-ups) share one name.
    static const std::vector<CongregationDependent> dependents{
        {QStringLiteral("TbCad"), QStringLiteral("CodIgr"), kMembers},
        {QStringLiteral("TbEclesi"), QStringLiteral("CdIgreja"), QStringLiteral("ministérios de membros")},
        {QStringLiteral("TbFam"), QStringLiteral("CdIgr2"), QStringLiteral("famílias")},
        {QStringLiteral("TbGrFam"), QStringLiteral("CdIgr2"), QStringLiteral("famílias")},
        {QStringLiteral("TbVisita"), QStringLiteral("CdIgr2"), QStringLiteral("visitantes")},
        {QStringLiteral("TbVisPed"), QStringLiteral("CdIgr2"), QStringLiteral("visitantes")},
        {QStringLiteral("TbGrup1"), QStringLiteral("CdIgr2"), QStringLiteral("grupos")},
        {QStringLiteral("TbAgFon"), QStringLiteral("CdIgr2"), QStringLiteral("contatos")},
        {QStringLiteral("TbEvento"), QStringLiteral("CdIgr2"), QStringLiteral("eventos")},
        {QStringLiteral("TbAtas"), QStringLiteral("CdIgr2"), QStringLiteral("atas")},
        {QStringLiteral("TbPatrim"), QStringLiteral("CodIgr2"), QStringLiteral("patrimônio")},
        {QStringLiteral("TbReuPres"), QStringLiteral("CdIgreja"), QStringLiteral("reuniões")},
        {QStringLiteral("TbCrtTrs"), QStringLiteral("CdIgr2"), QStringLiteral("cartas de transferência")},
        {QStringLiteral("TbCrtPed"), QStringLiteral("CdIgr2"), QStringLiteral("pedidos de transferência")},
        {QStringLiteral("TbTranSet"), QStringLiteral("CdIgreja"), QStringLiteral("cartas de transferência de setor")},
        {QStringLiteral("TbCartaRecom"), QStringLiteral("CdIgreja"), QStringLiteral("cartas de recomendação")},
        {QStringLiteral("TbCartMud"), QStringLiteral("CdIgreja"), QStringLiteral("cartas de mudança")},
    };
    return dependents;
}

QString congregationDeleteRefusal(db::Database& db, const QVariant& reg2)
{
    if (reg2.isNull())
        return {};
    QStringList found;
    for (const CongregationDependent& d : congregationDependents()) {
        if (found.contains(d.what))
            continue;
        if (db.count(d.table, db::Filter::eq(d.field, reg2)) > 0)
            found << d.what;
    }
    if (found.isEmpty())
        return {};
    if (found == QStringList{kMembers})
        return QStringLiteral("Existem membros cadastrados nesta igreja, não pode ser removida!");
    return QStringLiteral("Existem registros nesta igreja, não pode ser removida: %1.").arg(found.join(u", "));
}

} // namespace churches
