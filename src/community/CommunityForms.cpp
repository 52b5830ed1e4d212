/*
 * Registers each community form with FormRegistry under its class name. Most use the registry's
 * default construction. TFCadFam gets its own factory because it must be pointed at the request's
 * subject family before it runs.
 */
#include "CommunityForms.h"

#include "TFArquivoMorto.h"
#include "TFCadFam.h"
#include "TFCadVisitas.h"
#include "TFCriancas.h"
#include "TFGrup1.h"
#include "TFPrintVisitas.h"
#include "TFVisAtiv.h"
#include "forms/FormRegistry.h"

namespace community {

using forms::FormRegistry;

void registerCommunityForms()
{
    FormRegistry::add(QStringLiteral("TFCadFam"), [](const forms::FormRequest& r) {
        auto* form = new TFCadFam(r.dm, r.parent);
        // The family register opens on the family of r.subject, the record the caller asked for.
        form->showFamilyOf(r.subject);
        ui::Form::run(form);
    });
    FormRegistry::add<TFArquivoMorto>(QStringLiteral("TFArquivoMorto"));
    FormRegistry::add<TFCriancas>(QStringLiteral("TFCriancas"));
    FormRegistry::add<TFCadVisitas>(QStringLiteral("TFCadVisitas"));
    FormRegistry::add<TFPrintVisitas>(QStringLiteral("TFPrintVisitas"));
    FormRegistry::add<TFVisAtiv>(QStringLiteral("TFVisAtiv"));
    FormRegistry::add<TFGrup1>(QStringLiteral("TFGrup1"));
}

} // namespace community
