/*
 * Moves a member to another congregation and turns the outcome into the secretary's message.
 * transferMember refuses a missing or unchanged target before touching anything. It then edits and
 * posts the member while a temporary after-post hook updates the member's TbAniv row with the new
 * congregation and, when archiving, with kind 2.
 */
#include "MemberTransfer.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"

#include <QObject>

namespace members {

namespace {

const QString kCodIgr = QStringLiteral("CodIgr");
const QString kMembro = QStringLiteral("Membro");
constexpr int kInactive = 2;

} // namespace

QString transferMessage(TransferOutcome outcome)
{
    switch (outcome) {
    case TransferOutcome::NoTarget:
        return QStringLiteral("Escolha uma igreja!");
    case TransferOutcome::SameCongregation:
        return QStringLiteral("O membro não pode ser transferido para a mesma igreja!");
    case TransferOutcome::Transferred:
        break;
    }
    // Transferred leaves the switch and falls through to the success message.
    return QStringLiteral("Membro transferido com sucesso!");
}

TransferOutcome transferMember(db::Table& members, int target, bool asInactive)
{
    if (target <= 0)
        return TransferOutcome::NoTarget;
    if (members.asInt(kCodIgr) == target)
        return TransferOutcome::SameCongregation;

    // The birthday row is written by a hook of this one save, inside its transaction; the hook goes with `scope`.
    QObject scope;
    members.onAfterPost(&scope, [target, asInactive](db::DataSet& ds) {
        QVariantMap values{{QStringLiteral("CdIgr2"), target}};
        if (asInactive)
            values.insert(QStringLiteral("Memb"), QString::number(kInactive));
        // Only CdIgr2, plus Memb when archiving, is changed; the row's birthday date stays as it
        // was.
        ds.database().update(QStringLiteral("TbAniv"),
                             db::Filter::eq(QStringLiteral("Registro"), ds.value(QStringLiteral("Registro"))), values);
    });
    try {
        members.edit();
        members.setValue(kCodIgr, target);
        if (asInactive)
            members.setValue(kMembro, kInactive);
        // A post that reports failure without throwing becomes db::Abort. The same catch then
        // cancels the edit and rethrows.
        if (!members.post())
            throw db::Abort();
    } catch (...) {
        members.cancel();
        throw;
    }
    return TransferOutcome::Transferred;
}

} // namespace members
