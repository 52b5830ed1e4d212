#include "TFCadBairro.h"

#include "forms/TDm.h"

namespace churches {

TFCadBairro::TFCadBairro(forms::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadBairro"),
                     QStringLiteral("Cadastro de Bairros"),
                     {},
                     &forms::TDm::TbBairro,
                     QStringLiteral("Bairro"),
                     QStringLiteral("Bairro"),
                     QStringLiteral("Lista de Bairros"),
                     {}},
                    parent)
{}

} // namespace churches
