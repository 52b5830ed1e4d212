/*
 * Applies the ministry-participation save rule to a row: the caller's congregation goes into
 * CdIgreja, and Ativo follows whether DataSaida is null. keepParticipationRule installs this rule
 * as a before-post hook on the participation data set.
 */
#include "ParticipationRule.h"

#include "platform/db/DataSet.h"

namespace members {

void applyParticipationRule(db::DataSet& participation, int congregation)
{
    participation.setValue(QStringLiteral("CdIgreja"), congregation);
    participation.setValue(QStringLiteral("Ativo"), participation.isNull(QStringLiteral("DataSaida")));
}

void keepParticipationRule(db::DataSet& participations, const QObject* context, std::function<int()> congregation)
{
    participations.onBeforePost(context, [congregation = std::move(congregation)](db::DataSet& ds) {
        applyParticipationRule(ds, congregation());
    });
}

} // namespace members
