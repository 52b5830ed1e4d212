#include "MemberForms.h"

#include "forms/FormRegistry.h"

namespace members {

using forms::FormRegistry;

void registerMemberForms() {}

} // namespace members
