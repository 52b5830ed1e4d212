/*
 * Registers each church form class in FormRegistry under a string equal to its class name. The
 * classes are split into four groups, which registerChurchForms calls in turn. The group functions
 * are public as well, so a group can be registered alone.
 */
#include "ChurchForms.h"

#include "TFCadAdm.h"
#include "TFCadBairro.h"
#include "TFCadGrauInst.h"
#include "TFCadMinist.h"
#include "TFCadProfs.h"
#include "TFCadRem.h"
#include "TFCadSitMem.h"
#include "TFCampo.h"
#include "TFCeps.h"
#include "TFCidades.h"
#include "TFConsIgrs.h"
#include "TFIgrejas.h"
#include "TFNacion.h"
#include "TFPastor.h"
#include "TFSetor.h"
#include "forms/FormRegistry.h"

namespace churches {

using forms::FormRegistry;

void registerChurchForms()
{
    registerReferenceForms();
    registerNavigatorForms();
    registerPastorForms();
    registerCongregationForms();
}

void registerReferenceForms()
{
    // Each string repeats the template argument's class name; the two are kept in step by hand.
    FormRegistry::add<TFCadAdm>(QStringLiteral("TFCadAdm"));
    FormRegistry::add<TFCadRem>(QStringLiteral("TFCadRem"));
    FormRegistry::add<TFCadSitMem>(QStringLiteral("TFCadSitMem"));
    FormRegistry::add<TFCadBairro>(QStringLiteral("TFCadBairro"));
    FormRegistry::add<TFCadGrauInst>(QStringLiteral("TFCadGrauInst"));
    FormRegistry::add<TFCadProfs>(QStringLiteral("TFCadProfs"));
    FormRegistry::add<TFCeps>(QStringLiteral("TFCeps"));
}

void registerNavigatorForms()
{
    FormRegistry::add<TFCidades>(QStringLiteral("TFCidades"));
    FormRegistry::add<TFNacion>(QStringLiteral("TFNacion"));
    FormRegistry::add<TFCampo>(QStringLiteral("TFCampo"));
    FormRegistry::add<TFSetor>(QStringLiteral("TFSetor"));
    FormRegistry::add<TFCadMinist>(QStringLiteral("TFCadMinist"));
}

void registerPastorForms()
{
    // This group registers only the pastor form.
    FormRegistry::add<TFPastor>(QStringLiteral("TFPastor"));
}

void registerCongregationForms()
{
    // The congregation form and its query form are registered together in this group.
    FormRegistry::add<TFIgrejas>(QStringLiteral("TFIgrejas"));
    FormRegistry::add<TFConsIgrs>(QStringLiteral("TFConsIgrs"));
}

} // namespace churches
