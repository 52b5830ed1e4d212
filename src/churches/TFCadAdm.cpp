#include "TFCadAdm.h"

#include "forms/TDm.h"

namespace churches {

TFCadAdm::TFCadAdm(forms::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadAdm"),
                     QStringLiteral("Cadastro de Tipos de Admissão"),
                     QStringLiteral("Formas de admissão de membro"),
                     &forms::TDm::TbAdm,
                     QStringLiteral("Admissao"),
                     QStringLiteral("Tipo de Admissão"),
                     QStringLiteral("Lista de Tipos de Admissão"),
                     {}},
                    parent)
{}

} // namespace churches
