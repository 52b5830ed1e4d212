/*
 * Registers the three meeting forms in the form registry under their class names, so each can be
 * created by that name.
 */
#include "MeetingForms.h"

#include "TFControle.h"
#include "TFReuTem.h"
#include "TFReuniao.h"
#include "forms/FormRegistry.h"

namespace meetings {

void registerMeetingForms()
{
    forms::FormRegistry::add<TFReuniao>(QStringLiteral("TFReuniao"));
    forms::FormRegistry::add<TFReuTem>(QStringLiteral("TFReuTem"));
    forms::FormRegistry::add<TFControle>(QStringLiteral("TFControle"));
}

} // namespace meetings
