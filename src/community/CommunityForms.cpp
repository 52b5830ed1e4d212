#include "CommunityForms.h"

#include "forms/FormRegistry.h"

namespace community {

void registerCommunityForms() {}

} // namespace community
