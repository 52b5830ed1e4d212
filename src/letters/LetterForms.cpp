#include "LetterForms.h"

#include "forms/FormRegistry.h"

namespace letters {

using forms::FormRegistry;

void registerLetterForms()
{
}

} // namespace letters
