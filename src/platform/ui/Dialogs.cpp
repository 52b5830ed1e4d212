/*
 * Keeps the installed Dialogs service in a file-level pointer. dialogs() returns that service when
 * one is set and a QtDialogs otherwise, and a destroyed service clears the pointer itself.
 */
#include "Dialogs.h"

#include "QtDialogs.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QStringList>

namespace ui {

static Dialogs* s_installed = nullptr;

Dialogs::~Dialogs()
{
    // A service destroyed while installed must not leave a dangling pointer behind.
    if (s_installed == this)
        s_installed = nullptr;
}

QString Dialogs::title()
{
    return QGuiApplication::applicationDisplayName();
}

QString Dialogs::pictureFilter()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const char* format : {"png", "jpg", "jpeg", "bmp", "gif", "webp"})
        if (readable.contains(QByteArray(format)))
            patterns.append(QStringLiteral("*.") + QLatin1String(format));
    return QStringLiteral("Imagens (%1);;Todos os arquivos (*)").arg(patterns.join(u' '));
}

Dialogs& dialogs()
{
    // Built on the first call, whether or not a service is installed.
    static QtDialogs real;
    return s_installed ? *s_installed : real;
}

void setDialogs(Dialogs* dialogs)
{
    s_installed = dialogs;
}

} // namespace ui
