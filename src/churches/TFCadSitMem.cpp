#include "TFCadSitMem.h"

#include "forms/TDm.h"

namespace churches {

TFCadSitMem::TFCadSitMem(forms::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadSitMem"),
                     QStringLiteral("Cadastro - Situação do Membro"),
                     {},
                     &forms::TDm::TbSituc,
                     QStringLiteral("Situacao"),
                     QStringLiteral("Situação"),
                     QStringLiteral("Lista de Situações"),
                     {}},
                    parent)
{}

} // namespace churches
