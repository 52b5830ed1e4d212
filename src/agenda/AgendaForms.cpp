/*
 * Registers the agenda subsystem's seven forms in the shared form registry under their class
 * names. Six register a form type; TFCadPatr registers a function instead.
 */
#include "AgendaForms.h"

#include "TFAgFon.h"
#include "TFAtas.h"
#include "TFCadPatr.h"
#include "TFDatCom.h"
#include "TFEventos.h"
#include "TFMail.h"
#include "TFTarefa.h"
#include "forms/FormRegistry.h"

namespace agenda {

using forms::FormRegistry;

void registerAgendaForms()
{
    FormRegistry::add<TFTarefa>(QStringLiteral("TFTarefa"));
    // TFCadPatr registers its own open() so that the menu entry that opens it can choose the
    // starting tab before the form is shown.
    FormRegistry::add(QStringLiteral("TFCadPatr"), &TFCadPatr::open);
    FormRegistry::add<TFAgFon>(QStringLiteral("TFAgFon"));
    FormRegistry::add<TFDatCom>(QStringLiteral("TFDatCom"));
    FormRegistry::add<TFEventos>(QStringLiteral("TFEventos"));
    FormRegistry::add<TFAtas>(QStringLiteral("TFAtas"));
    FormRegistry::add<TFMail>(QStringLiteral("TFMail"));
}

} // namespace agenda
