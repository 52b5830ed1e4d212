/*
 * Shows the meeting screens that only the meeting screen opens. The first call creates one sample
 * meeting with an attendance list, and every screen is then built on that meeting's number. The
 * caller's save function receives the widget, the folder and the class name, which together give
 * the picture's path.
 */
#include "MeetingShots.h"

#include "forms/TDm.h"
#include "meetings/MeetingStore.h"
#include "meetings/TFPrintReuGerIgr.h"
#include "meetings/TFPrintReuMemIgr.h"
#include "meetings/TFReuMinis.h"
#include "meetings/TFReuPres.h"
#include "meetings/TFReuPresInc.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QDate>

namespace {

// A meeting of the first two ministries with every member of the samples on its list, marked in turn.
int sampleMeeting(db::Database& db)
{
    // The meeting number is cached for the process, so later forms reuse the same meeting instead
    // of inserting another one. A value of 0 means that none has been created yet.
    static int meeting = 0;
    if (meeting)
        return meeting;
    const qint64 theme = db.insert(QStringLiteral("TbReuTem"), {{"Tema", QStringLiteral("Santa Ceia")}});
    meeting = int(db.insert(QStringLiteral("TbReuniao"), {{"CdTema", theme},
                                                          {"Objetivo", QStringLiteral("Escala de obreiros")},
                                                          {"Data", QDate(2026, 3, 14)},
                                                          {"HoraIni", QTime(19, 30)},
                                                          {"HoraFim", QTime(21, 0)},
                                                          {"Lista", true}}));
    // Takes up to 12 members in name order. With the five formshots samples, all five are listed.
    db::Query members(db);
    members.setDefinition({.from = QStringLiteral("TbCad"),
                           .select = {QStringLiteral("Registro"), QStringLiteral("CodIgr"), QStringLiteral("CdMin")},
                           .order = {{QStringLiteral("Nome")}},
                           .limit = 12});
    members.open();
    // Each listed member gets one attendance row copying their congregation, register and
    // ministry. CdControle cycles 1, 2, 3: row 0 gets 1, row 4 gets 2.
    for (int row = 0; row < members.recordCount(); ++row)
        db.insert(QStringLiteral("TbReuPres"), {{"CdReuniao", meeting},
                                                {"CdIgreja", members.valueAt(row, QStringLiteral("CodIgr"))},
                                                {"CdMem", members.valueAt(row, QStringLiteral("Registro"))},
                                                {"CdMin", members.valueAt(row, QStringLiteral("CdMin"))},
                                                {"CdControle", row % 3 + 1}});
    return meeting;
}

} // namespace

QStringList meetingShotNames()
{
    return {"TFReuMinis", "TFReuPres", "TFReuPresInc", "TFPrintReuMemIgr", "TFPrintReuGerIgr"};
}

bool shootMeetingForm(forms::TDm& dm, const QString& formClass, const QString& folder,
                      const std::function<bool(QWidget*, const QString&, const QString&)>& save)
{
    const int meeting = sampleMeeting(dm.database());
    std::unique_ptr<QWidget> form;
    if (formClass == QLatin1String("TFReuMinis"))
        form = std::make_unique<meetings::TFReuMinis>(dm, meeting);
    else if (formClass == QLatin1String("TFReuPres"))
        form = std::make_unique<meetings::TFReuPres>(dm, meeting, false);
    else if (formClass == QLatin1String("TFReuPresInc"))
        form = std::make_unique<meetings::TFReuPresInc>(dm, meeting);
    else if (formClass == QLatin1String("TFPrintReuMemIgr"))
        form = std::make_unique<meetings::TFPrintReuMemIgr>(dm, meeting);
    else if (formClass == QLatin1String("TFPrintReuGerIgr"))
        form = std::make_unique<meetings::TFPrintReuGerIgr>(dm, meeting);
    // An unknown class name builds nothing and reports false.
    if (!form)
        return false;
    form->show();
    QApplication::processEvents();
    // The widget is still owned by form when save runs, and it is destroyed when the function
    // returns.
    return save(form.get(), folder, formClass);
}
