#include "AgendaForms.h"

#include "forms/FormRegistry.h"

namespace agenda {

void registerAgendaForms()
{
}

} // namespace agenda
