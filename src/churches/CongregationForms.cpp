#include "ChurchForms.h"
#include "TFConsIgrs.h"
#include "TFIgrejas.h"
#include "shell/FormRegistry.h"

namespace churches {

void registerCongregationForms()
{
    shell::FormRegistry::add(QStringLiteral("TFIgrejas"),
                             [](const shell::FormRequest& r) { ui::Form::run(new TFIgrejas(r.dm, r.parent)); });
    shell::FormRegistry::add(QStringLiteral("TFConsIgrs"),
                             [](const shell::FormRequest& r) { ui::Form::run(new TFConsIgrs(r.dm, r.parent)); });
}

} // namespace churches
