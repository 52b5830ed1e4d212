/*
 * Sends a press and then a release for each character, with an unknown key code and the character
 * as the event's text.
 */
#include "KeyTyping.h"

#include <QtTest>

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
