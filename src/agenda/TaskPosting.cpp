/*
 * Posts batches of task rows into the agenda's table and works out their dates and notes.
 * postRepeated and postBirthdays each reduce to the private post(), which appends, fills and posts
 * one row per index inside a single database transaction and reports progress after each row. Each
 * supplies a fill callback that writes the row's fields through setFields, with its own date rule.
 */
#include "TaskPosting.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <cstdlib>

namespace agenda {

namespace {

// Every posted row is written as not done, Realizado false.
void setFields(db::Table& tasks, const TaskFields& f, const QDate& day)
{
    tasks.setValue(QStringLiteral("Data"), day);
    tasks.setValue(QStringLiteral("Hora"), f.hora);
    tasks.setValue(QStringLiteral("Atividade"), f.atividade);
    tasks.setValue(QStringLiteral("Obs"), f.obs);
    tasks.setValue(QStringLiteral("Fone"), f.fone);
    tasks.setValue(QStringLiteral("Celular"), f.celular);
    tasks.setValue(QStringLiteral("Realizado"), false);
}

} // namespace

int TaskPosting::normalised(int value)
{
    // 0 becomes 1, -3 becomes 3, 5 stays 5.
    return value == 0 ? 1 : std::abs(value);
}

QDate TaskPosting::step(const QDate& from, PostingPeriod period, int skip)
{
    switch (period) {
    case PostingPeriod::Day:
        return from.addDays(skip);
    case PostingPeriod::Month:
        return from.addMonths(skip);
    case PostingPeriod::Year:
        // Years go as 12 months, so 29 Feb 2024 plus one year gives 28 Feb 2025.
        return from.addMonths(12 * skip);
    case PostingPeriod::None:
        break;
    }
    // None leaves the date unchanged.
    return from;
}

QDate TaskPosting::birthdayTaskDate(const QDate& birth, const QDate& today)
{
    // Month times 100 plus day orders dates within a year: 15 March is 315, so with today 10
    // January (110) the task falls this year, and with today 15 March it falls next year.
    const int birthday = birth.month() * 100 + birth.day();
    const int now = today.month() * 100 + today.day();
    const int year = birthday > now ? today.year() : today.year() + 1;
    const QDate date(year, birth.month(), birth.day());
    // Only 29 February can make this date invalid; it moves to 28 February.
    return date.isValid() ? date : QDate(year, 2, 28);
}

QString TaskPosting::birthdayNotes(const BirthdayMember& member, const QString& notes)
{
    return member.nome + QStringLiteral(" - ") + member.igreja + QLatin1Char('\n') + notes;
}

void TaskPosting::post(db::Table& tasks, int count, const std::function<void(int)>& fill, const Progress& progress)
{
    try {
        tasks.database().transaction([&] {
            for (int i = 0; i < count; ++i) {
                tasks.append();
                fill(i);
                tasks.post();
                // Called with the rows done so far, 1 after the first.
                if (progress)
                    progress(i + 1);
            }
        });
    } catch (...) {
        // The rolled-back rows must not stay on screen, nor a half-filled one pending.
        if (tasks.isEditing())
            tasks.cancel();
        // Refreshed to show the table as the database left it, then the error goes on to the
        // caller.
        tasks.refresh();
        throw;
    }
}

void TaskPosting::postRepeated(db::Table& tasks, const TaskFields& fields, const QDate& start, int quantity,
                               PostingPeriod period, int skip, const Progress& progress)
{
    const int count = normalised(quantity);
    const int by = normalised(skip);
    QDate day = start;
    post(
        tasks, count,
        [&](int) {
            setFields(tasks, fields, day);
            // Each date steps from the one before, so clamping carries on: 31 Jan 2023 by month
            // gives 28 Feb, then 28 Mar.
            day = step(day, period, by);
        },
        progress);
}

void TaskPosting::postBirthdays(db::Table& tasks, const QVector<BirthdayMember>& members, const TaskFields& fields,
                                const QDate& today, const Progress& progress)
{
    post(
        tasks, int(members.size()),
        [&](int i) {
            const BirthdayMember& m = members.at(i);
            TaskFields f = fields;
            f.obs = birthdayNotes(m, fields.obs);
            f.fone = m.fone;
            f.celular = m.celular;
            setFields(tasks, f, birthdayTaskDate(m.nascimento, today));
        },
        progress);
}

} // namespace agenda
