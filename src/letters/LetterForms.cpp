#include "LetterForms.h"

#include "TFFichaMembro.h"
#include "forms/FormRegistry.h"

namespace letters {

using forms::FormRegistry;

void registerLetterForms()
{
    FormRegistry::add<TFFichaMembro>(QStringLiteral("TFFichaMembro"));
}

} // namespace letters
