/*
 * Adds the six membership form types to the form registry, each under a string that repeats its
 * class name. This is the only thing registerMemberForms does.
 */
#include "MemberForms.h"

#include "TFCadMem.h"
#include "TFCalendar.h"
#include "TFConsulta.h"
#include "TFCredencial.h"
#include "TFCredencialOrganize.h"
#include "TFTransfereMembro.h"
#include "forms/FormRegistry.h"

namespace members {

using forms::FormRegistry;

void registerMemberForms()
{
    FormRegistry::add<TFCadMem>(QStringLiteral("TFCadMem"));
    FormRegistry::add<TFConsulta>(QStringLiteral("TFConsulta"));
    FormRegistry::add<TFCredencial>(QStringLiteral("TFCredencial"));
    FormRegistry::add<TFCalendar>(QStringLiteral("TFCalendar"));
    FormRegistry::add<TFTransfereMembro>(QStringLiteral("TFTransfereMembro"));
    FormRegistry::add<TFCredencialOrganize>(QStringLiteral("TFCredencialOrganize"));
}

} // namespace members
