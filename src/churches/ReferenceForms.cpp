#include "ChurchForms.h"
#include "TFCadAdm.h"
#include "TFCadBairro.h"
#include "TFCadGrauInst.h"
#include "TFCadProfs.h"
#include "TFCadRem.h"
#include "TFCadSitMem.h"
#include "TFCeps.h"
#include "forms/FormRegistry.h"

namespace churches {

namespace {

template <typename FormClass> void add(const char* formClass)
{
    forms::FormRegistry::add(QLatin1String(formClass),
                             [](const forms::FormRequest& r) { ui::Form::run(new FormClass(r.dm, r.parent)); });
}

} // namespace

void registerReferenceForms()
{
    add<TFCadAdm>("TFCadAdm");
    add<TFCadRem>("TFCadRem");
    add<TFCadSitMem>("TFCadSitMem");
    add<TFCadBairro>("TFCadBairro");
    add<TFCadGrauInst>("TFCadGrauInst");
    add<TFCadProfs>("TFCadProfs");
    add<TFCeps>("TFCeps");
}

} // namespace churches
