#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

#include <functional>

namespace db {
class Table;
}

namespace agenda {

// How a repeated task moves from one posting to the next.
enum class PostingPeriod { None, Day, Month, Year };

// What every posted task carries besides its date.
struct TaskFields {
    QTime hora;
    QString atividade;
    QString obs;
    QString fone;
    QString celular;
};

// A member whose birthday becomes a task.
struct BirthdayMember {
    QString nome;
    QString igreja; // the member's own congregation
    QDate nascimento;
    QString fone;
    QString celular;
};

// Posting many tasks at once into the agenda's task table. Each posting is one transaction: a failure part-way
// leaves no task of it behind (the engine's error goes on to the caller) and the table as it was.
class TaskPosting {
public:
    using Progress = std::function<void(int posted)>;

    // A quantity or a step as posted: 0 counts as 1, a negative one as its absolute value.
    static int normalised(int value);
    // The next task's date: `skip` days, calendar months (the day clamped to a shorter month's end) or years.
    static QDate step(const QDate& from, PostingPeriod period, int skip);
    // The day of the member's next birthday task: this year when the birthday is still to come, next year when it
    // is today or already past. 29 February falls on 28 February in a common year.
    static QDate birthdayTaskDate(const QDate& birth, const QDate& today);
    // The task's notes: the member, the member's congregation, then the notes typed.
    static QString birthdayNotes(const BirthdayMember& member, const QString& notes);

    // `quantity` tasks from `start`, each dated one step after the one before.
    static void postRepeated(db::Table& tasks, const TaskFields& fields, const QDate& start, int quantity,
                             PostingPeriod period, int skip, const Progress& progress = {});
    // One task per member, in the order given.
    static void postBirthdays(db::Table& tasks, const QVector<BirthdayMember>& members, const TaskFields& fields,
                              const QDate& today, const Progress& progress = {});

private:
    static void post(db::Table& tasks, int count, const std::function<void(int index)>& fill, const Progress& progress);
};

} // namespace agenda
