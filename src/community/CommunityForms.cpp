#include "CommunityForms.h"

#include "TFArquivoMorto.h"
#include "TFCadFam.h"
#include "TFCriancas.h"
#include "forms/FormRegistry.h"

namespace community {

using forms::FormRegistry;

void registerCommunityForms()
{
    FormRegistry::add(QStringLiteral("TFCadFam"), [](const forms::FormRequest& r) {
        auto* form = new TFCadFam(r.dm, r.parent);
        form->showFamilyOf(r.subject);
        ui::Form::run(form);
    });
    FormRegistry::add<TFArquivoMorto>(QStringLiteral("TFArquivoMorto"));
    FormRegistry::add<TFCriancas>(QStringLiteral("TFCriancas"));
}

} // namespace community
