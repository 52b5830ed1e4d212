#include "ChurchForms.h"
#include "TFCadMinist.h"
#include "TFCampo.h"
#include "TFCidades.h"
#include "TFNacion.h"
#include "TFSetor.h"
#include "forms/FormRegistry.h"

namespace churches {

namespace {

template <typename FormClass> void add(const QString& formClass)
{
    forms::FormRegistry::add(formClass,
                             [](const forms::FormRequest& r) { ui::Form::run(new FormClass(r.dm, r.parent)); });
}

} // namespace

void registerNavigatorForms()
{
    add<TFCidades>(QStringLiteral("TFCidades"));
    add<TFNacion>(QStringLiteral("TFNacion"));
    add<TFCampo>(QStringLiteral("TFCampo"));
    add<TFSetor>(QStringLiteral("TFSetor"));
    add<TFCadMinist>(QStringLiteral("TFCadMinist"));
}

} // namespace churches
