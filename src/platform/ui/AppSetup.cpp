#include "AppSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

void setUpApplication(QApplication& app, const QString& title)
{
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace ui
