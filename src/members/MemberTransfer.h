#pragma once

#include <QString>

namespace db {
class Table;
}

namespace members {

// What "Confirmar Transferência" came to; the refusals change nothing.
enum class TransferOutcome { NoTarget, SameCongregation, Transferred };

// The message the secretary sees for an outcome.
QString transferMessage(TransferOutcome outcome);

// Moves the current member of `members` (a view of TbCad) to the congregation `target` (its Reg2; 0 for none chosen),
// as an archived member (kind 2) when `asInactive`. The member's birthday row (TbAniv) follows it in the same
// transaction: both are saved or neither is. CodGeral keeps the old congregation's code. A failed save is undone
// (the member shows as stored) and its DbError goes on.
TransferOutcome transferMember(db::Table& members, int target, bool asInactive);

} // namespace members
