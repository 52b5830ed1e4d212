#include "AgendaForms.h"

#include "TFTarefa.h"
#include "forms/FormRegistry.h"

namespace agenda {

using forms::FormRegistry;

void registerAgendaForms()
{
    FormRegistry::add<TFTarefa>(QStringLiteral("TFTarefa"));
}

} // namespace agenda
