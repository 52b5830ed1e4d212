#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// Small helpers the form tests share.

// Types `text` into `widget` one character at a time, as the keyboard does; accented letters included (QTest's
// keyClicks takes only ASCII).
void typeText(QWidget* widget, const QString& text);

// Shows `form` and waits until it is the active window, so focus, activation and keys behave as on screen.
void showActive(QWidget& form);

// The texts a drop-down lists, in order.
QStringList comboItems(const QComboBox* combo);
