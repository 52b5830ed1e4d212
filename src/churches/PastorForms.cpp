#include "ChurchForms.h"
#include "TFPastor.h"
#include "shell/FormRegistry.h"

namespace churches {

void registerPastorForms()
{
    shell::FormRegistry::add(QStringLiteral("TFPastor"),
                             [](const shell::FormRequest& r) { ui::Form::run(new TFPastor(r.dm, r.parent)); });
}

} // namespace churches
