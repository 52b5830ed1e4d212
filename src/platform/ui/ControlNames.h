#pragma once

#include <QString>

namespace ui {

// The one naming rule of controls, so tests and tools find them: the field or action in lower camel case, then
// the kind ("Nome" → "nomeEdit", "RG" → "rgEdit", "CdBairro" → "cdBairroCombo", "U_F" → "ufEdit",
// "Salvar" → "salvarButton").
QString controlName(const QString& fieldOrAction, const QString& kind);

} // namespace ui
