#include "QtDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

void QtDialogs::information(const QString& text)
{
    QMessageBox::information(QApplication::activeWindow(), title(), text);
}

void QtDialogs::warning(const QString& text)
{
    QMessageBox::warning(QApplication::activeWindow(), title(), text);
}

void QtDialogs::error(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), title(), text);
}

bool QtDialogs::question(const QString& text)
{
    return QMessageBox::question(QApplication::activeWindow(), title(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

} // namespace ui
