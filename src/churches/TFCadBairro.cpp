#include "TFCadBairro.h"

#include "shell/TDm.h"

namespace churches {

TFCadBairro::TFCadBairro(shell::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadBairro"),
                     QStringLiteral("Cadastro de Bairros"),
                     {},
                     &shell::TDm::TbBairro,
                     QStringLiteral("Bairro"),
                     QStringLiteral("Bairro"),
                     QStringLiteral("Lista de Bairros"),
                     {}},
                    parent)
{}

} // namespace churches
