#include "TFCadGrauInst.h"

#include "forms/TDm.h"

namespace churches {

TFCadGrauInst::TFCadGrauInst(forms::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadGrauInst"),
                     QStringLiteral("Cadastro: Grau de Instrução"),
                     {},
                     &forms::TDm::TbInst,
                     QStringLiteral("GrauInstrucao"),
                     QStringLiteral("Grau de Instrução"),
                     QStringLiteral("Lista"),
                     {}},
                    parent)
{}

} // namespace churches
