#include "ReportForms.h"

#include "forms/FormRegistry.h"

namespace reports {

using forms::FormRegistry;

void registerReportForms()
{
    // The listings (Relatórios, Consultas) and labels (Etiqueta) register here as they are built.
}

} // namespace reports
