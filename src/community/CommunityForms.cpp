#include "CommunityForms.h"

#include "TFCadVisitas.h"
#include "TFPrintVisitas.h"
#include "TFVisAtiv.h"
#include "forms/FormRegistry.h"

namespace community {

void registerCommunityForms()
{
    forms::FormRegistry::add<TFCadVisitas>(QStringLiteral("TFCadVisitas"));
    forms::FormRegistry::add<TFPrintVisitas>(QStringLiteral("TFPrintVisitas"));
    forms::FormRegistry::add<TFVisAtiv>(QStringLiteral("TFVisAtiv"));
}

} // namespace community
