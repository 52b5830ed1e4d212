/*
 * Shows the windows of the credential and certificate programs. The certificate form needs only
 * the database. The credential forms build on a TFCartMem, whose configuration the image dialog
 * reuses.
 */
#include "CompanionShots.h"

#include "cerbat/TFCerBat.h"
#include "creden/TFCartMem.h"
#include "creden/TFCartMemImg.h"
#include "forms/TDm.h"

#include <QApplication>
#include <QTabWidget>

QStringList companionShotNames()
{
    return {QStringLiteral("TFCartMem"), QStringLiteral("TFCartMemOffice"), QStringLiteral("TFCartMemImg"),
            QStringLiteral("TFCerBat")};
}

bool shootCompanionForm(forms::TDm& dm, const QString& name, const std::function<bool(QWidget*)>& save)
{
    if (name == QLatin1String("TFCerBat")) {
        cerbat::TFCerBat form(dm.database());
        form.show();
        QApplication::processEvents();
        return save(&form);
    }
    creden::TFCartMem form(dm);
    if (name == QLatin1String("TFCartMemImg")) {
        // The dialog is built from the credential form's configuration, so the form must exist
        // first even though only the dialog is saved.
        creden::TFCartMemImg dialog(form.config(), 0);
        dialog.show();
        QApplication::processEvents();
        return save(&dialog);
    }
    // The office picture is the same form with the "paginas" tab widget switched to index 4 before
    // it is shown.
    if (name == QLatin1String("TFCartMemOffice"))
        form.findChild<QTabWidget*>(QStringLiteral("paginas"))->setCurrentIndex(4);
    form.show();
    QApplication::processEvents();
    return save(&form);
}
