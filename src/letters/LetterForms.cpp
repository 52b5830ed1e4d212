#include "LetterForms.h"

#include "TFFichaMem2.h"
#include "TFFichaMembro.h"
#include "forms/FormRegistry.h"

namespace letters {

using forms::FormRegistry;

void registerLetterForms()
{
    FormRegistry::add<TFFichaMembro>(QStringLiteral("TFFichaMembro"));
    FormRegistry::add<TFFichaMem2>(QStringLiteral("TFFichaMem2"));
}

} // namespace letters
