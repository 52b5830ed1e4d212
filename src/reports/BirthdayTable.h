#pragma once

#include "platform/db/Filter.h"
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace reports {

// The birthday table (TbAniv): one row per member with the birthday as "MM/DD", so that text order is calendar
// order within a year. The member registry keeps each row as it saves; rebuild() writes them all again.
class BirthdayTable {
public:
    // Every member's row from the member register, in one statement and one transaction: a row already there is
    // updated, a missing one added; rows of members no longer in the register stay (the list leaves them out).
    // Returns the rows written. Engine errors throw db::DbError, and nothing is written then.
    static int rebuild(db::Database& db);

    // The items of the month list: the twelve months, then "Anual", "Indefinidos", "Todos".
    static const QStringList& monthItems();
    static constexpr int Anual = 12, Indefinidos = 13, Todos = 14;
    // The birthdays of a month item: MM/01 to MM/31, the whole year, an unknown birthday, or every row.
    static db::Filter monthCondition(int item);
    // From "MM/DD" to "MM/DD", both included.
    static db::Filter periodCondition(const QString& from, const QString& to);
    // The member kind, compared as text as the table keeps it; 0 for every kind.
    static db::Filter kindCondition(int kind);
};

// The list the birthday screen shows and prints: the birthday rows of members still in the register, with the
// member's name, phones, sex, address, ministry and congregation, ordered by birthday and then name. Besides the
// selected fields a row gives "DataAniv", the birthday as the screen shows it: dd/MM from the birth date.
class BirthdayList : public db::Query {
    Q_OBJECT
public:
    explicit BirthdayList(db::Database& db, QObject* parent = nullptr);

    // Selects the rows passing `where` (on TbAniv's fields) of one congregation (none for 0), or of every one (-1).
    // Engine errors throw db::DbError.
    void select(const db::Filter& where, int congregation);
    // The same rows with what the printouts need besides (address, neighbourhood, city, state, phones, ministry and
    // congregation names); the screen reads only Registro, DatAniv, Nome, Sx, Fone and the birthday.
    void widen();
    bool isWide() const { return m_wide; }

protected:
    void doOpen() override;
    QVector<QVariant> rowValues(int row) const override;

private:
    void define(bool wide);

    db::Filter m_filter;
    bool m_wide = false;
    int m_birthIndex = -1;
};

} // namespace reports
