/*
 * Registers a factory for each report window with FormRegistry, under its form class name. Each
 * factory builds the screen from the request's data module and parent and hands it to
 * ui::Form::run. The three period screens share one class and differ only by the Kind passed in.
 * The member listings likewise share MemberListingForm and differ by variant.
 */
#include "ReportForms.h"

#include "ListingVariant.h"
#include "MemberListingForm.h"
#include "PeriodFilterScreen.h"
#include "TFAnivers.h"
#include "TFEtiqConfig.h"
#include "TFEtiqMem.h"
#include "TFEtiqPastor.h"
#include "TFExportaLista.h"
#include "TFIdade.h"
#include "TFListaGeral.h"
#include "TFPrintMinisterio.h"
#include "TFRAlteracao.h"
#include "TFRFone.h"
#include "TFRSituacao.h"
#include "forms/FormRegistry.h"

namespace reports {

using forms::FormRegistry;

namespace {

void addPeriodScreen(const PeriodFilterScreen::Kind& kind)
{
    // The lambda keeps a reference to the Kind, which is a function-local static and so lives for
    // the whole run.
    FormRegistry::add(kind.formClass, [&kind](const forms::FormRequest& r) {
        ui::Form::run(new PeriodFilterScreen(r.dm, kind, r.parent));
    });
}

} // namespace

void registerReportForms()
{
    addPeriodScreen(PeriodFilterScreen::admissoes());
    addPeriodScreen(PeriodFilterScreen::remocoes());
    addPeriodScreen(PeriodFilterScreen::alteracoes());
    FormRegistry::add<TFRAlteracao>(QStringLiteral("TFRAlteracao"));
    FormRegistry::add<TFRSituacao>(QStringLiteral("TFRSituacao"));
    FormRegistry::add<TFPrintMinisterio>(QStringLiteral("TFPrintMinisterio"));
    FormRegistry::add<TFEtiqPastor>(QStringLiteral("TFEtiqPastor"));
    FormRegistry::add<TFEtiqConfig>(QStringLiteral("TFEtiqConfig"));
    // The member listings: one window, told apart by their variants.
    for (const ListingVariant& variant : listingVariants())
        FormRegistry::add(variant.formClass, [&variant](const forms::FormRequest& r) {
            // As with the period screens, the variant is captured by reference, so it must stay
            // alive as long as the registry may call this factory.
            ui::Form::run(new MemberListingForm(variant, r.dm, r.parent));
        });
    FormRegistry::add<TFRFone>(QStringLiteral("TFRFone"));
    FormRegistry::add<TFListaGeral>(QStringLiteral("TFListaGeral"));
    FormRegistry::add<TFEtiqMem>(QStringLiteral("TFEtiqMem"));
    FormRegistry::add<TFAnivers>(QStringLiteral("TFAnivers"));
    FormRegistry::add<TFIdade>(QStringLiteral("TFIdade"));
    FormRegistry::add<TFExportaLista>(QStringLiteral("TFExportaLista"));
}

} // namespace reports
