#pragma once

#include <functional>

class QObject;

namespace db {
class DataSet;
}

namespace members {

// What every saved ministry participation (TbEclesi) gets just before it is written: the congregation the member
// registry shows in `CdIgreja`, and `Ativo` true while it has no exit date, false once it has one.
void applyParticipationRule(db::DataSet& participation, int congregation);

// Runs the rule before every post of `participations`, for the congregation `congregation()` names at that moment.
// The hook goes away with `context`.
void keepParticipationRule(db::DataSet& participations, const QObject* context, std::function<int()> congregation);

} // namespace members
