#include "MemberForms.h"

#include "TFCalendar.h"
#include "TFConsulta.h"
#include "TFCredencial.h"
#include "forms/FormRegistry.h"

namespace members {

using forms::FormRegistry;

void registerMemberForms()
{
    FormRegistry::add<TFConsulta>(QStringLiteral("TFConsulta"));
    FormRegistry::add<TFCredencial>(QStringLiteral("TFCredencial"));
    FormRegistry::add<TFCalendar>(QStringLiteral("TFCalendar"));
}

} // namespace members
