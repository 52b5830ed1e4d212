/*
 * Builds the listing query for group participants and checks a participant row before it is saved.
 * query joins each TbGrup2 row to its member in TbCad to get the full name. prepareSave looks up
 * that member by CodMem, stores a shortened name in the row, and aborts the save when no member is
 * found.
 */
#include "GroupParticipants.h"

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace community {

db::QueryDef GroupParticipants::query(const db::Filter& where)
{
    db::QueryDef q;
    q.from = QStringLiteral("TbGrup2");
    q.joins = {{QStringLiteral("TbCad"), QStringLiteral("TbGrup2.CodMem"), QStringLiteral("TbCad.Registro")}};
    q.select = {QStringLiteral("TbGrup2.Reg"), QStringLiteral("TbGrup2.CodGrup1"), QStringLiteral("TbGrup2.CodMem"),
                QStringLiteral("TbGrup2.NomeAbr"), QStringLiteral("TbCad.Nome AS Nome")};
    q.where = where;
    q.order = {{QStringLiteral("TbGrup2.NomeAbr")}, {QStringLiteral("TbCad.Nome")}, {QStringLiteral("TbGrup2.Reg")}};
    return q;
}

void GroupParticipants::prepareSave(db::DataSet& participant)
{
    const QVariant code = participant.value(QStringLiteral("CodMem"));
    // A null CodMem skips the lookup and leaves the name null, so an empty code is refused the
    // same way as an unknown one.
    const QVariant name = code.isNull()
                              ? QVariant()
                              : participant.database().lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), code,
                                                              QStringLiteral("Nome"));
    if (name.isNull()) {
        ui::dialogs().information(QStringLiteral("Membro não cadastrado!"));
        throw db::Abort();
    }
    // left(12) keeps the first 12 characters: a 20-character name is cut to 12, and an 8-character
    // name stays whole.
    participant.setValue(QStringLiteral("NomeAbr"), name.toString().left(12));
}

} // namespace community
