#include "TFCadRem.h"

#include "forms/TDm.h"

namespace churches {

TFCadRem::TFCadRem(forms::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadRem"),
                     QStringLiteral("Cadastro de Tipos de Remoção"),
                     QStringLiteral("Itens Remoção de Membro"),
                     &forms::TDm::TbRem,
                     QStringLiteral("Remocao"),
                     QStringLiteral("Tipo de Remoção"),
                     QStringLiteral("Lista do Item Remoção"),
                     {}},
                    parent)
{}

} // namespace churches
