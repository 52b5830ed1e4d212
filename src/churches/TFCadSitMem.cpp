#include "TFCadSitMem.h"

#include "shell/TDm.h"

namespace churches {

TFCadSitMem::TFCadSitMem(shell::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadSitMem"),
                     QStringLiteral("Cadastro - Situação do Membro"),
                     {},
                     &shell::TDm::TbSituc,
                     QStringLiteral("Situacao"),
                     QStringLiteral("Situação"),
                     QStringLiteral("Lista de Situações"),
                     {}},
                    parent)
{}

} // namespace churches
