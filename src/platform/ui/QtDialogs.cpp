#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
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

QString QtDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
}

} // namespace ui
