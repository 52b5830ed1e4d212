#include "CommunityForms.h"

#include "TFCadVisitas.h"
#include "TFGrup1.h"
#include "TFPrintVisitas.h"
#include "TFVisAtiv.h"
#include "forms/FormRegistry.h"

namespace community {

void registerCommunityForms()
{
    forms::FormRegistry::add<TFCadVisitas>(QStringLiteral("TFCadVisitas"));
    forms::FormRegistry::add<TFPrintVisitas>(QStringLiteral("TFPrintVisitas"));
    forms::FormRegistry::add<TFVisAtiv>(QStringLiteral("TFVisAtiv"));
    forms::FormRegistry::add<TFGrup1>(QStringLiteral("TFGrup1"));
}

} // namespace community
