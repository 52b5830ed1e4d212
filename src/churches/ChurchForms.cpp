#include "ChurchForms.h"

namespace churches {

void registerChurchForms()
{
    registerReferenceForms();
    registerNavigatorForms();
    registerPastorForms();
    registerCongregationForms();
}

} // namespace churches
