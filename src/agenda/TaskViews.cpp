/*
 * Builds the filter and the status line for each agenda view. chosen() joins a Realizado condition
 * for the done or pending choice to a date condition, and pick() chooses the matching status text
 * for the same choice.
 */
#include "TaskViews.h"

#include "datastore/Conventions.h"
#include "datastore/TaskConditions.h"

namespace agenda {

namespace {

const QString kData = QStringLiteral("Data");
const QString kRealizado = QStringLiteral("Realizado");

// The choice's part of a condition on dates; "Todas" adds nothing.
db::Filter chosen(TaskChoice choice, const db::Filter& dates)
{
    switch (choice) {
    case TaskChoice::Concluidas:
        return db::Filter::eq(kRealizado, true) && dates;
    case TaskChoice::Pendentes:
        return db::Filter::eq(kRealizado, false) && dates;
    case TaskChoice::Todas:
        break;
    }
    return dates;
}

// The texts are UTF-8 literals, decoded with fromUtf8.
QString pick(TaskChoice choice, const char* done, const char* pending, const char* every)
{
    switch (choice) {
    case TaskChoice::Concluidas:
        return QString::fromUtf8(done);
    case TaskChoice::Pendentes:
        return QString::fromUtf8(pending);
    case TaskChoice::Todas:
        break;
    }
    return QString::fromUtf8(every);
}

} // namespace

TaskView TaskViews::opening(const QDate& today)
{
    // The opening filter comes from datastore::pendingTasksUntil, with today's date shown in the
    // status line.
    return {datastore::pendingTasksUntil(today),
            QStringLiteral("Tarefas não realizadas até hoje! (") + datastore::screenDate(today) + QLatin1Char(')')};
}

TaskView TaskViews::day(const QDate& day)
{
    return {db::Filter::eq(kData, day), QStringLiteral("Visualizando tarefas do dia ") + datastore::screenDate(day)};
}

TaskView TaskViews::all()
{
    return {db::Filter(), QStringLiteral("Visualizando todas tarefas registradas!")};
}

TaskView TaskViews::before(TaskChoice choice, const QDate& today)
{
    // le takes in today, and ge in after() does too, so today's tasks show in both views.
    return {chosen(choice, db::Filter::le(kData, today)),
            pick(choice, "Tarefas realizadas até hoje!", "Tarefas não realizadas até hoje!",
                 "Todas tarefas cadastradas até hoje!")};
}

TaskView TaskViews::after(TaskChoice choice, const QDate& today)
{
    return {chosen(choice, db::Filter::ge(kData, today)),
            pick(choice, "Tarefas futuras já realizadas!", "Tarefas futuras não realizadas!",
                 "Todas tarefas futuras cadastradas até hoje!")};
}

TaskView TaskViews::period(TaskChoice choice, const QDate& start, const QDate& end)
{
    const QString range = datastore::screenDate(start) + QStringLiteral(" e ") + datastore::screenDate(end);
    // Both ends are inclusive: 1 to 31 March also lists tasks dated 31 March.
    return {chosen(choice, db::Filter::ge(kData, start) && db::Filter::le(kData, end)),
            pick(choice, "Tarefas realizadas entre ", "Tarefas a serem realizadas entre ", "Todas tarefas entre ") +
                range};
}

} // namespace agenda
