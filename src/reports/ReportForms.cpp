#include "ReportForms.h"

#include "PeriodFilterScreen.h"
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
    // The listings (Relatórios, Consultas) and labels (Etiqueta) register here as they are built.
    addPeriodScreen(PeriodFilterScreen::admissoes());
    addPeriodScreen(PeriodFilterScreen::remocoes());
    addPeriodScreen(PeriodFilterScreen::alteracoes());
}

} // namespace reports
