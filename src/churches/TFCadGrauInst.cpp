#include "TFCadGrauInst.h"

#include "shell/TDm.h"

namespace churches {

TFCadGrauInst::TFCadGrauInst(shell::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadGrauInst"),
                     QStringLiteral("Cadastro: Grau de Instrução"),
                     {},
                     &shell::TDm::TbInst,
                     QStringLiteral("GrauInstrucao"),
                     QStringLiteral("Grau de Instrução"),
                     QStringLiteral("Lista"),
                     {}},
                    parent)
{}

} // namespace churches
