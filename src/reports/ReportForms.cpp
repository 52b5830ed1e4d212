#include "ReportForms.h"

#include "ListingSpec.h"
#include "MemberListingForm.h"
#include "TFEtiqMem.h"
#include "TFListaGeral.h"
#include "TFRFone.h"
#include "forms/FormRegistry.h"

namespace reports {

using forms::FormRegistry;

void registerReportForms()
{
    // The member listings: one window, told apart by their specs.
    for (const ListingSpec& spec : listingSpecs())
        FormRegistry::add(spec.formClass, [&spec](const forms::FormRequest& r) {
            ui::Form::run(new MemberListingForm(spec, r.dm, r.parent));
        });
    FormRegistry::add<TFRFone>(QStringLiteral("TFRFone"));
    FormRegistry::add<TFListaGeral>(QStringLiteral("TFListaGeral"));
    FormRegistry::add<TFEtiqMem>(QStringLiteral("TFEtiqMem"));
}

} // namespace reports
