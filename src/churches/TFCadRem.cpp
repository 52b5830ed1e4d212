#include "TFCadRem.h"

#include "shell/TDm.h"

namespace churches {

TFCadRem::TFCadRem(shell::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadRem"),
                     QStringLiteral("Cadastro de Tipos de Remoção"),
                     QStringLiteral("Itens Remoção de Membro"),
                     &shell::TDm::TbRem,
                     QStringLiteral("Remocao"),
                     QStringLiteral("Tipo de Remoção"),
                     QStringLiteral("Lista do Item Remoção"),
                     {}},
                    parent)
{}

} // namespace churches
