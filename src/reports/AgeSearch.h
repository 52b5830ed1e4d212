#pragma once

#include "platform/db/Filter.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

namespace db {
class Database;
}

namespace reports {

// The age screen's rules: the birth dates of an age range, the selection, and the age update.
class AgeSearch {
public:
    struct Bounds {
        QDate lower; // born on or after
        QDate upper; // born on or before
    };
    // Born from the day after (today moved back 12 x (to + 1) months) up to today moved back 12 x from months.
    // Moving back keeps the day of the month, or takes the month's last day where it has none; starting the
    // lower bound from today keeps a birthday on 29 February inside some range in a common year.
    static Bounds bounds(int from, int to, const QDate& today);
    static db::Filter rangeCondition(int from, int to, const QDate& today);
    // Kind, congregation (-1: every one) and sex ("M", "F"; empty: both).
    static db::Filter selection(int kind, int congregation, const QString& sex);
    // Stores every member's age in completed years (TbCad.Idade), in one statement and one transaction; empty
    // without a birth date or under one year. Returns the members written. Engine errors throw db::DbError.
    static int updateAges(db::Database& db, const QDate& today);

    // Where the date of the last update is kept.
    static QString iniFile() { return QStringLiteral("KELMA.INI"); }
    static QString iniSection() { return QStringLiteral("IDADE"); }
    static QString iniKey() { return QStringLiteral("DataAtuIdade"); }
};

// The members of the age screen: Registro, Nome, DataNascimento, Sx, Fone, Celular, and "IdadeAnos", the age in
// completed years on the day given (empty without a birth date).
class AgeList : public db::Query {
    Q_OBJECT
public:
    AgeList(db::Database& db, const QDate& today, QObject* parent = nullptr);
    // Engine errors throw db::DbError.
    void select(const db::Filter& where, const QVector<db::OrderItem>& order);

protected:
    void doOpen() override;
    QVector<QVariant> rowValues(int row) const override;

private:
    QDate m_today;
    int m_birthIndex = -1;
};

} // namespace reports
