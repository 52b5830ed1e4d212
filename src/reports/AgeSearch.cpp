/*
 * Turns an age range into birth-date bounds and database filters, stores ages in completed years
 * in TbCad, and lists members with an age column worked out per row. AgeList builds its query in
 * select. After the base open, doOpen records where DataNascimento sits and appends an "IdadeAnos"
 * field. rowValues then reads the birth date at that index and adds the age on the date given at
 * construction.
 */
#include "AgeSearch.h"

#include "datastore/Conventions.h"
#include "platform/db/Database.h"

namespace reports {

AgeSearch::Bounds AgeSearch::bounds(int from, int to, const QDate& today)
{
    // Take today as 15 June of year Y, from 18 and to 20: the lower bound is 15 June Y-21 plus one
    // day, so 16 June Y-21, and the upper bound is 15 June Y-18. Together they take in exactly the
    // people aged 18, 19 or 20.
    return {today.addMonths(-12 * (to + 1)).addDays(1), today.addMonths(-12 * from)};
}

db::Filter AgeSearch::rangeCondition(int from, int to, const QDate& today)
{
    const Bounds b = bounds(from, to, today);
    return db::Filter::between(QStringLiteral("DataNascimento"), b.lower, b.upper);
}

db::Filter AgeSearch::selection(int kind, int congregation, const QString& sex)
{
    db::Filter where = db::Filter::eq(QStringLiteral("Membro"), kind);
    // A congregation of 0 also filters; only a negative one means every congregation.
    if (congregation >= 0)
        where = db::Filter::eq(QStringLiteral("CodIgr"), congregation) && where;
    if (!sex.isEmpty())
        where = where && db::Filter::eq(QStringLiteral("Sx"), sex);
    return where;
}

int AgeSearch::updateAges(db::Database& db, const QDate& today)
{
    int written = 0;
    // The lambda writes the count through a reference, because the result has to leave the
    // transaction's callable.
    db.transaction([&] {
        written = db.updateDerived(
            QStringLiteral("TbCad"),
            {{QStringLiteral("Idade"), db::Derived::wholeYears(QStringLiteral("DataNascimento"), today, 1)}});
    });
    return written;
}

AgeList::AgeList(db::Database& db, const QDate& today, QObject* parent) : db::Query(db, parent), m_today(today) {}

void AgeList::select(const db::Filter& where, const QVector<db::OrderItem>& order)
{
    db::QueryDef qd;
    qd.from = QStringLiteral("TbCad");
    qd.select = {QStringLiteral("Registro"), QStringLiteral("Nome"), QStringLiteral("DataNascimento"),
                 QStringLiteral("Sx"),       QStringLiteral("Fone"), QStringLiteral("Celular")};
    qd.where = where;
    qd.order = order;
    // Registro always ends the order, so rows that tie on the caller's keys, or an empty order,
    // still come out in a fixed sequence.
    qd.order.append({QStringLiteral("Registro")});
    setDefinition(qd);
    // A query that is already open is not opened again; first() moves to the first row either way.
    if (!isActive())
        open();
    first();
}

void AgeList::doOpen()
{
    db::Query::doOpen();
    QVector<db::FieldDef> columns = fields();
    // Reset before the search, so a field set without DataNascimento leaves -1, and QVector::value
    // then gives an empty QVariant and an invalid date.
    m_birthIndex = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == QLatin1String("DataNascimento"))
            m_birthIndex = i;
    db::FieldDef age;
    age.name = QStringLiteral("IdadeAnos");
    age.type = db::FieldType::Integer;
    // Appended after the query's own fields, so their indices do not change and match the value
    // that rowValues appends last.
    columns.append(age);
    setFields(columns);
}

QVector<QVariant> AgeList::rowValues(int row) const
{
    QVector<QVariant> values = db::Query::rowValues(row);
    const int years = datastore::completedYears(values.value(m_birthIndex).toDate(), m_today);
    // A negative result from completedYears is stored as a null age, not as a number.
    values.append(years >= 0 ? QVariant(years) : QVariant());
    return values;
}

} // namespace reports
