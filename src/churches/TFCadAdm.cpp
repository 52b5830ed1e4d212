#include "TFCadAdm.h"

#include "shell/TDm.h"

namespace churches {

TFCadAdm::TFCadAdm(shell::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadAdm"),
                     QStringLiteral("Cadastro de Tipos de Admissão"),
                     QStringLiteral("Formas de admissão de membro"),
                     &shell::TDm::TbAdm,
                     QStringLiteral("Admissao"),
                     QStringLiteral("Tipo de Admissão"),
                     QStringLiteral("Lista de Tipos de Admissão"),
                     {}},
                    parent)
{}

} // namespace churches
