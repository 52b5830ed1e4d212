#include "AppSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

void setUpApplication(QApplication& app, const QString& title)
{
    // No display name of its own: Qt would append it to every window title ("Login de Abertura — Sacrium");
    // the message boxes' title falls back to the application name.
    QApplication::setApplicationName(title);
    // Month and day names, in calendars and wherever a widget formats a date, whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace ui
