/*
 * Writes 36 random tasks dated from 45 days before to 60 days after the clock's current day, then
 * one fixed pending task dated today. A task's chance of being done depends on whether its day has
 * passed: 75% for past days, 10% for today or later. Done tasks get a completion date no later
 * than today; pending ones leave it null. Phone numbers use a fixed area code 43.
 */
#include "SeedTasks.h"

#include "platform/db/Database.h"
#include "platform/os/Clock.h"

#include <QTime>

#include <algorithm>

namespace seed {

namespace {

// Activity texts picked uniformly, one per task.
const QStringList kActivities{QStringLiteral("Ligar para o pastor"),
                              QStringLiteral("Enviar convites do culto de ação de graças"),
                              QStringLiteral("Confirmar a reunião da diretoria"),
                              QStringLiteral("Preparar a ata da assembleia"),
                              QStringLiteral("Visitar irmã enferma"),
                              QStringLiteral("Renovar o seguro do templo"),
                              QStringLiteral("Comprar material da escola dominical"),
                              QStringLiteral("Agendar batismo"),
                              QStringLiteral("Pagar a conta de energia"),
                              QStringLiteral("Atualizar o cadastro de membros")};

// The first entry is an empty string, so about one task in four gets an empty note.
const QStringList kNotes{QString(), QStringLiteral("Falar com a tesouraria antes."),
                         QStringLiteral("Levar a lista de presença."), QStringLiteral("Confirmar por telefone.")};

} // namespace

void seedTasks(db::Database& db, SeedRandom& random)
{
    // Every date here is relative to os::clock(), so the agenda sits around whatever day that
    // clock reports.
    const QDate today = os::clock().today();
    for (int i = 0; i < 36; ++i) {
        // The offset is inclusive at both ends: 106 possible days.
        const QDate day = today.addDays(random.between(-45, 60));
        // Most of what is past was done; a few past tasks stay pending, and now and then one is done early.
        const bool done = day < today ? random.percent(75) : random.percent(10);
        // Completion is 0 to 3 days after the task's day, clamped to today. Example: a task from
        // yesterday drawn +3 is clamped to today, and a future task done early always completes
        // today.
        const QDate completed = done ? std::min(day.addDays(random.between(0, 3)), today) : QDate();
        // Realizado and DataOk come from the same flag, so a row has a completion date exactly
        // when it is done.
        db.insert(
            QStringLiteral("TbTarefa"),
            {{QStringLiteral("Data"), day},
             {QStringLiteral("Hora"), QTime(random.between(8, 20), random.percent(50) ? 0 : 30)},
             {QStringLiteral("Atividade"), random.pick(kActivities)},
             {QStringLiteral("Obs"), random.pick(kNotes)},
             {QStringLiteral("Fone"), QStringLiteral("(43) 3") + random.digits(3) + u'-' + random.digits(4)},
             {QStringLiteral("Celular"),
              random.percent(60) ? QStringLiteral("(43) 9") + random.digits(4) + u'-' + random.digits(4) : QString()},
             {QStringLiteral("Realizado"), done},
             {QStringLiteral("DataOk"), done ? QVariant(completed) : QVariant()}});
    }
    // At least one pending task for today, so the reminder speaks at the first start.
    db.insert(QStringLiteral("TbTarefa"), {{QStringLiteral("Data"), today},
                                           {QStringLiteral("Hora"), QTime(9, 0)},
                                           {QStringLiteral("Atividade"), QStringLiteral("Conferir a agenda da semana")},
                                           {QStringLiteral("Realizado"), false}});
}

} // namespace seed
