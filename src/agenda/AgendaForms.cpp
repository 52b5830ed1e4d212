#include "AgendaForms.h"

#include "TFAgFon.h"
#include "TFAtas.h"
#include "TFDatCom.h"
#include "TFEventos.h"
#include "TFMail.h"
#include "forms/FormRegistry.h"

namespace agenda {

void registerAgendaForms()
{
    forms::FormRegistry::add<TFAgFon>(QStringLiteral("TFAgFon"));
    forms::FormRegistry::add<TFDatCom>(QStringLiteral("TFDatCom"));
    forms::FormRegistry::add<TFEventos>(QStringLiteral("TFEventos"));
    forms::FormRegistry::add<TFAtas>(QStringLiteral("TFAtas"));
    forms::FormRegistry::add<TFMail>(QStringLiteral("TFMail"));
}

} // namespace agenda
