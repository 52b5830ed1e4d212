/*
 * Keeps the member record's rules as free functions: the age text from two dates, the general
 * code, the birthday sort key, a new member's defaults and the upkeep of the TbAniv birthday
 * table. keepBirthdayRow hangs writeBirthdayRow on a data set's after-post hook, so a save of a
 * member also writes its birthday row from the values just stored.
 */
#include "MemberRecord.h"

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Filter.h"

namespace members::MemberRecord {

namespace {

const QString Birthdays = QStringLiteral("TbAniv");

// Joins the number to the singular label when n is 1 and to the plural otherwise; each label
// carries its own leading space.
QString count(int n, const char* one, const char* many)
{
    return QString::number(n) + QString::fromUtf8(n == 1 ? one : many);
}

} // namespace

QString ageText(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid())
        return {};
    int y1 = birth.year(), m1 = birth.month(), d1 = birth.day();
    const int y2 = today.year();
    int m2 = today.month(), d2 = today.day();
    // Borrowing a month: when today's day is before the birth day, the birth month's days are
    // added. Born 2000-01-31, today 2000-03-05 gives d2 = 5 + 31 = 36 and m2 = 2, so 0 years, 1
    // month and 5 days, shown " 1 Mês , 5 Dias".
    if (d2 < d1) {
        // When the birth is in this same month and year and its day is still ahead, the text is
        // "0" at once.
        if (m1 == m2 && y1 == y2)
            return QStringLiteral("0");
        d2 += QDate(y1, m1, 1).daysInMonth(); // the birth month's length, not the month before today
        m2 -= 1;
    }
    // Borrowing a year: a birth month after today's month adds 12 to today's month and one to the
    // birth year.
    if (m2 < m1) {
        m2 += 12;
        y1 += 1;
    }
    const int years = y2 - y1, months = m2 - m1, days = d2 - d1;
    QString text;
    if (years >= 1)
        text = count(years, " Ano", " Anos");
    if (months != 0)
        text += QStringLiteral(", ") + count(months, " Mês", " Meses");
    // With no years the text starts with ", ". Removing one character leaves the space before the
    // months.
    if (years == 0)
        text.remove(0, 1);
    if (days != 0)
        text += QStringLiteral(" , ") + count(days, " Dia", " Dias");
    // With neither years nor months the text is " , N Dias". Removing three characters leaves "N
    // Dias", for example " , 12 Dias" becomes "12 Dias".
    if (years == 0 && months == 0)
        text.remove(0, 3);
    return text;
}

qint64 generalCode(int listed, int congregation)
{
    // The digits are joined as text and then read as one number, and a congregation above 999 adds
    // more digits. With listed 0 and congregation 12, "1" + "012" gives 1012.
    return (QString::number(listed + 1) + QStringLiteral("%1").arg(congregation, 3, 10, QLatin1Char('0'))).toLongLong();
}

QString birthdayText(const QDate& birth)
{
    return birth.isValid() ? birth.toString(QStringLiteral("MM/dd")) : QString();
}

void applyNewMemberDefaults(db::DataSet& member, int congregation, int listed, const QDate& today)
{
    member.setValue(QStringLiteral("CdMin"), 0);
    member.setValue(QStringLiteral("CdSitu"), 0);
    member.setValue(QStringLiteral("Membro"), 1);
    member.setValue(QStringLiteral("CodIgr"), congregation);
    member.setValue(QStringLiteral("Ativo"), true);
    member.setValue(QStringLiteral("DataCad"), today);
    member.setValue(QStringLiteral("CodGeral"), generalCode(listed, congregation));
    member.setValue(QStringLiteral("PrintCredencial"), false);
}

void writeBirthdayRow(db::Database& db, qint64 registro, const QDate& birth, int kind, int congregation)
{
    // Memb is empty when kind is zero or negative.
    const QVariantMap values{{QStringLiteral("DatAniv"), birthdayText(birth)},
                             {QStringLiteral("Memb"), kind > 0 ? QString::number(kind) : QString()},
                             {QStringLiteral("CdIgr2"), congregation}};
    // Update comes first. A new row, keyed by Registro, is inserted only when no existing row
    // matched.
    if (db.update(Birthdays, db::Filter::eq(QStringLiteral("Registro"), registro), values) > 0)
        return;
    QVariantMap row = values;
    row.insert(QStringLiteral("Registro"), registro);
    db.insert(Birthdays, row);
}

void keepBirthdayRow(db::DataSet& members, const QObject* context)
{
    // The values are read back from the data set after the post, so the birthday row mirrors what
    // was stored.
    members.onAfterPost(context, [](db::DataSet& m) {
        writeBirthdayRow(m.database(), m.value(QStringLiteral("Registro")).toLongLong(),
                         m.value(QStringLiteral("DataNascimento")).toDate(), m.value(QStringLiteral("Membro")).toInt(),
                         m.value(QStringLiteral("CodIgr")).toInt());
    });
}

} // namespace members::MemberRecord
