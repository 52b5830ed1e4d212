#include "MemberForms.h"

#include "TFCredencialOrganize.h"
#include "TFTransfereMembro.h"
#include "forms/FormRegistry.h"

namespace members {

using forms::FormRegistry;

void registerMemberForms()
{
    FormRegistry::add<TFTransfereMembro>(QStringLiteral("TFTransfereMembro"));
    FormRegistry::add<TFCredencialOrganize>(QStringLiteral("TFCredencialOrganize"));
}

} // namespace members
