#include "ChurchForms.h"
#include "TFPastor.h"
#include "forms/FormRegistry.h"

namespace churches {

void registerPastorForms()
{
    forms::FormRegistry::add(QStringLiteral("TFPastor"),
                             [](const forms::FormRequest& r) { ui::Form::run(new TFPastor(r.dm, r.parent)); });
}

} // namespace churches
