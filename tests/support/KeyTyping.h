#pragma once

#include <QString>

class QWidget;

// Types `text` into `widget` one character at a time, as the keyboard does; accented letters included (QTest's
// keyClicks takes only ASCII).
void typeText(QWidget* widget, const QString& text);
