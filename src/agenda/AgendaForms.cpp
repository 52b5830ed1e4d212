#include "AgendaForms.h"

#include "TFTarefa.h"
#include "TFCadPatr.h"
#include "forms/FormRegistry.h"

namespace agenda {

using forms::FormRegistry;

void registerAgendaForms()
{
    FormRegistry::add<TFTarefa>(QStringLiteral("TFTarefa"));
    FormRegistry::add(QStringLiteral("TFCadPatr"), &TFCadPatr::open);
}

} // namespace agenda
