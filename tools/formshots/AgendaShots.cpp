/*
 * Opens the agenda's two posting screens for a picture. Each screen needs a live agenda window as
 * its parent, and it needs that window's task table and navigator. The sample members first get
 * birth dates and phone numbers, so the birthday screen has rows to list.
 */
#include "AgendaShots.h"

#include "agenda/TFTarefa.h"
#include "agenda/TFTarefaLanc.h"
#include "agenda/TFTarefasLancAniv.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDate>

#include <memory>
#include <utility>

namespace {

// The first sample members get birth dates, so the birthday list is not empty.
void addBirthDates(db::Database& db)
{
    // std::exchange returns the old flag and sets it, so the update runs once per process even
    // when both screens are shot.
    static bool done = false;
    if (std::exchange(done, true))
        return;
    const QList<QDate> births{QDate(1985, 6, 10), QDate(1990, 11, 23), QDate(1978, 2, 3), QDate(2001, 8, 30)};
    // Updates registers 1 to 4 in turn. Register 3 gets "(19) 3232-1003" and "(19) 99876-5403",
    // because the number is padded to two digits.
    for (int registro = 1; registro <= births.size(); ++registro)
        db.update(
            QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Registro"), registro),
            {{QStringLiteral("DataNascimento"), births.at(registro - 1)},
             {QStringLiteral("Fone"), QStringLiteral("(19) 3232-10%1").arg(registro, 2, 10, QLatin1Char('0'))},
             {QStringLiteral("Celular"), QStringLiteral("(19) 99876-54%1").arg(registro, 2, 10, QLatin1Char('0'))}});
}

} // namespace

QStringList agendaShotNames()
{
    return {QStringLiteral("TFTarefaLanc"), QStringLiteral("TFTarefasLancAniv")};
}

bool shootAgendaForm(forms::TDm& dm, const QString& formClass, const std::function<bool(QWidget*)>& save)
{
    addBirthDates(dm.database());
    agenda::TFTarefa diary(dm);
    diary.show();
    QApplication::processEvents();
    // form is declared after diary, so it is destroyed first, before the agenda window that is its
    // parent.
    std::unique_ptr<QWidget> form;
    if (formClass == QLatin1String("TFTarefaLanc"))
        form = std::make_unique<agenda::TFTarefaLanc>(diary.tasks(), diary.navigator(), &diary);
    else if (formClass == QLatin1String("TFTarefasLancAniv"))
        form = std::make_unique<agenda::TFTarefasLancAniv>(dm, diary.tasks(), diary.navigator(), &diary);
    // Any name other than the two above gives false and saves nothing.
    if (!form)
        return false;
    form->show();
    QApplication::processEvents();
    return save(form.get());
}
