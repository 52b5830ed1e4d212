#include "LetterForms.h"

#include "TFCartaMudan.h"
#include "TFCartaRecom.h"
#include "TFCartaTransf.h"
#include "TFCartaTransfSetor.h"
#include "TFPedTrans.h"
#include "forms/FormRegistry.h"

namespace letters {

using forms::FormRegistry;

void registerLetterForms()
{
    FormRegistry::add<TFCartaMudan>(QStringLiteral("TFCartaMudan"));
    FormRegistry::add<TFCartaRecom>(QStringLiteral("TFCartaRecom"));
    FormRegistry::add<TFCartaTransfSetor>(QStringLiteral("TFCartaTransfSetor"));
    FormRegistry::add<TFCartaTransf>(QStringLiteral("TFCartaTransf"));
    FormRegistry::add<TFPedTrans>(QStringLiteral("TFPedTrans"));
}

} // namespace letters
