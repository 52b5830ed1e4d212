#include "LetterForms.h"

#include "TFCartaMudan.h"
#include "TFCartaRecom.h"
#include "TFCartaTransfSetor.h"
#include "forms/FormRegistry.h"

namespace letters {

using forms::FormRegistry;

void registerLetterForms()
{
    FormRegistry::add<TFCartaMudan>(QStringLiteral("TFCartaMudan"));
    FormRegistry::add<TFCartaRecom>(QStringLiteral("TFCartaRecom"));
    FormRegistry::add<TFCartaTransfSetor>(QStringLiteral("TFCartaTransfSetor"));
}

} // namespace letters
