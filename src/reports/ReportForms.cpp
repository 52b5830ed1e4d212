#include "ReportForms.h"

#include "PeriodFilterScreen.h"
#include "TFEtiqConfig.h"
#include "TFEtiqPastor.h"
#include "TFPrintMinisterio.h"
#include "TFRAlteracao.h"
#include "TFRSituacao.h"
#include "forms/FormRegistry.h"

namespace reports {

using forms::FormRegistry;

namespace {

void addPeriodScreen(const PeriodFilterScreen::Kind& kind)
{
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
}

} // namespace reports
