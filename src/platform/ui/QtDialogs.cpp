/*
 * Implements Dialogs with Qt's static message, file, colour and font dialogs. Each is parented to
 * the active window, or is top-level when no window is active. The boxes take title() as their
 * title, and the colour and font pickers use it when no caption is given.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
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
    // Any answer but Yes returns false.
    return QMessageBox::question(QApplication::activeWindow(), title(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

QString QtDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    // A cancelled dialog gives an empty string, and so do the other file dialogs below.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString QtDialogs::openPictureFileName(const QString& caption, const QString& dir)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, pictureFilter());
}

QString QtDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QColor QtDialogs::chooseColor(const QColor& initial, const QString& caption)
{
    // A cancelled dialog gives an invalid QColor.
    return QColorDialog::getColor(initial, QApplication::activeWindow(), caption.isEmpty() ? title() : caption);
}

std::optional<QFont> QtDialogs::chooseFont(const QFont& initial, const QString& caption)
{
    bool ok = false;
    const QFont font =
        QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), caption.isEmpty() ? title() : caption);
    // getFont returns a font even on cancel, so ok decides: a cancel becomes nullopt.
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

} // namespace ui
