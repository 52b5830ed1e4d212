#pragma once

#include <QString>

class QApplication;

namespace ui {

// Names the program (the title of its message boxes) and makes Qt's own buttons and dialogs speak Brazilian
// Portuguese ("Sim", "Não", "Cancelar").
void setUpApplication(QApplication& app, const QString& title);

} // namespace ui
