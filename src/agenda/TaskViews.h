#pragma once

#include "platform/db/Filter.h"

#include <QDate>
#include <QString>

namespace agenda {

// The view choice of the agenda: which of the tasks the date buttons list.
enum class TaskChoice { Concluidas, Pendentes, Todas };

// What the agenda lists and the status line that names it.
struct TaskView {
    db::Filter filter;
    QString status;
};

// The agenda's views. Dates are compared as dates (bound values); the status lines show them day/month/year.
class TaskViews {
public:
    static TaskView opening(const QDate& today);
    static TaskView day(const QDate& day);
    static TaskView all();
    static TaskView before(TaskChoice choice, const QDate& today);
    static TaskView after(TaskChoice choice, const QDate& today);
    static TaskView period(TaskChoice choice, const QDate& start, const QDate& end);
};

} // namespace agenda
