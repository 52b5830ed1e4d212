/*
 * Implements the value conventions the programs share. These cover congregation codes and
 * conditions, logical values read from whatever type the database delivers, and dates for
 * statements, screens, birthday keys and words. They also cover ages in three styles and presence
 * letters. The functions do not depend on each other beyond shared helpers. An invalid date gives
 * each function's declared empty result: empty text, 0, -1 or null.
 */
#include "Conventions.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace datastore {

namespace {

// Only these four words are accepted, in any case; "yes" or "1" as text give no value.
std::optional<bool> logicalFromWord(const QString& text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A SQL NULL arrives as a typed but null variant, which must read as "never set".
std::optional<bool> logicalOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool();
    if (type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar)
        return logicalFromWord(value.toString());
    // Of the integer values only 0 and 1 count. A stored 2 gives no value, so logicalText returns
    // empty for it.
    if (isIntegerType(type)) {
        const qlonglong n = value.toLongLong();
        if (n == 0 || n == 1)
            return n == 1;
    }
    return std::nullopt;
}

} // namespace

QString congregationCode(int reg2)
{
    return QStringLiteral("%1").arg(reg2, 3, 10, QLatin1Char('0'));
}

QString congregationCondition(const QString& field, int reg2)
{
    return field + QLatin1String(" = ") + congregationCode(reg2);
}

QString logicalText(const QVariant& value)
{
    const std::optional<bool> b = logicalOf(value);
    if (!b)
        return {};
    return *b ? QStringLiteral("True") : QStringLiteral("False");
}

QVariant logicalFromText(const QString& text)
{
    const std::optional<bool> b = logicalFromWord(text);
    return b ? QVariant(*b) : QVariant();
}

QString sqlDateLiteral(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Month comes before day, so 7 March 2013 becomes '03/07/2013'.
    return QLatin1Char('\'') + date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString screenDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate parseScreenDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    // QDate takes year, month and day in that order. "31/02/2013" matches the pattern but gives an
    // invalid date, so the result is null.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return date.isValid() ? date : QDate();
}

QString birthdayKey(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd")) : QString();
}

QString DataExtenso(const QDate& date)
{
    static const char16_t* const months[] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                             u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                             u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
    if (!date.isValid())
        return {};
    // month() runs from 1 to 12, so subtracting one indexes the twelve names.
    return QString::number(date.day()) + QLatin1String(" de ") + QString::fromUtf16(months[date.month() - 1]) +
           QLatin1String(" de ") + QString::number(date.year());
}

QString ageText(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid())
        return {};
    // The registry answers "0" for a birth date later in the current month; any other future date would end in
    // negative years, so it gets the same answer.
    if (birth > today)
        return QStringLiteral("0");

    int y1 = birth.year(), m1 = birth.month();
    const int d1 = birth.day();
    const int y2 = today.year();
    int m2 = today.month(), d2 = today.day();
    // Example: birth 15/01/2000 and today 10/03/2020. Since 10 < 15, d2 becomes 10 + 31 = 41 and
    // m2 becomes 2, giving 20 years, 1 month and 26 days: "20 Anos, 1 Mês , 26 Dias".
    if (d2 < d1) {
        // The borrowed month is measured by the birth month, not by the month before today.
        d2 += QDate(y1, m1, 1).daysInMonth();
        --m2;
    }
    if (m2 < m1) {
        m2 += 12;
        ++y1;
    }
    const int years = y2 - y1, months = m2 - m1, days = d2 - d1;

    QString text;
    if (years >= 2)
        text = QString::number(years) + QLatin1String(" Anos");
    else if (years == 1)
        text = QStringLiteral("1 Ano");
    if (months != 0)
        text += QLatin1String(", ") + QString::number(months) +
                (months == 1 ? QStringLiteral(" Mês") : QStringLiteral(" Meses"));
    // With zero years the text begins with the comma of the months part, and only that one
    // character goes: "0 years, 2 months" gives " 2 Meses". On empty text this does nothing.
    if (years == 0)
        text.remove(0, 1);
    if (days != 0)
        text += QLatin1String(" , ") + QString::number(days) +
                (days == 1 ? QStringLiteral(" Dia") : QStringLiteral(" Dias"));
    // With no years and no months the text is " , 5 Dias", and removing three characters leaves "5
    // Dias".
    if (years == 0 && months == 0)
        text.remove(0, 3);
    return text;
}

int computedAge(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid())
        return 0;
    // Example: 3700 days gives t ≈ 10.12, so whole is 10 and hundredths is 12. Months come to
    // round(12 × 365.6 / 100 / 30.47) = 1, so the age is 10. Hundredths of 96 to 99 round to 12
    // months and carry one year.
    const double t = birth.daysTo(today) / 365.6;
    // The hundredths come from the two-decimal text, so the rounding of "%0.2f" decides the carry.
    const QString s = QString::asprintf("%0.2f", std::fabs(t));
    // chopped(3) drops the decimal point and the two hundredths digits.
    const int whole = s.chopped(3).toInt();
    const int hundredths = s.right(2).toInt();
    const int months = qRound(hundredths * 365.6 / 100 / 30.47);
    const int age = whole + (months == 12 ? 1 : 0);
    // A birth date after today keeps its sign instead of picking up a carry towards a positive age.
    return t < 0 ? -age : age;
}

int completedYears(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid())
        return -1;
    int years = today.year() - birth.year();
    // Example: birth 20/05/2000 and today 19/05/2020 gives 20 − 1 = 19.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    return years;
}

QVariant storedAge(const QDate& birth, const QDate& today)
{
    const int years = completedYears(birth, today);
    // Zero and negative years, such as a birth date in the future, are stored as null as well.
    return years >= 1 ? QVariant(years) : QVariant();
}

QString presenceLetter(int code)
{
    // The codes match the presence rows that installRows writes: 1 Presente, 2 Justificativa, 3
    // Ausente.
    switch (code) {
    case 1:
        return QStringLiteral("P");
    case 2:
        return QStringLiteral("J");
    case 3:
        return QStringLiteral("A");
    default:
        return {};
    }
}

} // namespace datastore
