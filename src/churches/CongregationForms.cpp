#include "ChurchForms.h"
#include "TFConsIgrs.h"
#include "TFIgrejas.h"
#include "forms/FormRegistry.h"

namespace churches {

void registerCongregationForms()
{
    forms::FormRegistry::add(QStringLiteral("TFIgrejas"),
                             [](const forms::FormRequest& r) { ui::Form::run(new TFIgrejas(r.dm, r.parent)); });
    forms::FormRegistry::add(QStringLiteral("TFConsIgrs"),
                             [](const forms::FormRequest& r) { ui::Form::run(new TFConsIgrs(r.dm, r.parent)); });
}

} // namespace churches
