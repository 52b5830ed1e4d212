#include "AgendaForms.h"

#include "TFCadPatr.h"
#include "forms/FormRegistry.h"

namespace agenda {

void registerAgendaForms()
{
    forms::FormRegistry::add(QStringLiteral("TFCadPatr"), &TFCadPatr::open);
}

} // namespace agenda
