/*
 * Table-driven checks of the datastore conventions that turn codes, logical values, dates, ages
 * and presence marks into text and back. Every input is fixed, including the "today" passed to the
 * age functions, so no result depends on the clock. The data rows pin the edge cases: null and
 * wrongly typed variants, calendar dates that do not exist, leap days, month-end borrowing and
 * births after today. No application object is created and no database is opened.
 */
#include "datastore/Conventions.h"

#include <QTest>

using namespace datastore;

class TestConventions : public QObject {
    Q_OBJECT

private slots:
    void congregationCode_data();
    void congregationCode();
    void congregationCondition();

    void logicalText_data();
    void logicalText();
    void logicalFromText_data();
    void logicalFromText();

    void dateTexts_data();
    void dateTexts();
    void parseScreenDate_data();
    void parseScreenDate();
    void birthdayKeySortsByCalendar_data();
    void birthdayKeySortsByCalendar();

    void dataExtenso_data();
    void dataExtenso();

    void ageText_data();
    void ageText();
    void computedAge_data();
    void computedAge();
    void storedAge_data();
    void storedAge();

    void presenceLetter_data();
    void presenceLetter();
};

void TestConventions::congregationCode_data()
{
    QTest::addColumn<int>("reg2");
    QTest::addColumn<QString>("expected");
    // Codes are zero-padded to three digits; a wider number keeps all its digits, so 1234 stays
    // "1234".
    QTest::newRow("zero") << 0 << "000";
    QTest::newRow("one digit") << 7 << "007";
    QTest::newRow("two digits") << 42 << "042";
    QTest::newRow("three digits") << 123 << "123";
    QTest::newRow("four digits are kept") << 1234 << "1234";
}

void TestConventions::congregationCode()
{
    QFETCH(int, reg2);
    QFETCH(QString, expected);
    QCOMPARE(datastore::congregationCode(reg2), expected);
}

void TestConventions::congregationCondition()
{
    // The condition is the column name as given, then " = ", then the padded code, so 5 becomes
    // "005".
    QCOMPARE(datastore::congregationCondition(QStringLiteral("CodIgr"), 5), QStringLiteral("CodIgr = 005"));
    QCOMPARE(datastore::congregationCondition(QStringLiteral("CdIgr2"), 310), QStringLiteral("CdIgr2 = 310"));
}

void TestConventions::logicalText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // Accepted as logical: bools, the integers 0 and 1 of either width, and the texts True, False,
    // T and F in any letter case. Null variants of any type, other integers and other texts give
    // an empty string.
    QTest::newRow("bool true") << QVariant(true) << "True";
    QTest::newRow("bool false") << QVariant(false) << "False";
    QTest::newRow("never set") << QVariant() << "";
    QTest::newRow("null logical column") << QVariant(QMetaType::fromType<bool>()) << "";
    QTest::newRow("null integer column") << QVariant(QMetaType::fromType<qlonglong>()) << "";
    QTest::newRow("null text column") << QVariant(QMetaType::fromType<QString>()) << "";
    QTest::newRow("int 1") << QVariant(1) << "True";
    QTest::newRow("int 0") << QVariant(0) << "False";
    QTest::newRow("longlong 1") << QVariant(qlonglong(1)) << "True";
    QTest::newRow("longlong 0") << QVariant(qlonglong(0)) << "False";
    QTest::newRow("int 2 is no logical") << QVariant(2) << "";
    QTest::newRow("int -1 is no logical") << QVariant(-1) << "";
    QTest::newRow("text True") << QVariant(QStringLiteral("True")) << "True";
    QTest::newRow("text false lower") << QVariant(QStringLiteral("false")) << "False";
    QTest::newRow("text T") << QVariant(QStringLiteral("T")) << "True";
    QTest::newRow("text f lower") << QVariant(QStringLiteral("f")) << "False";
    QTest::newRow("text TRUE upper") << QVariant(QStringLiteral("TRUE")) << "True";
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "";
    QTest::newRow("other text") << QVariant(QStringLiteral("Sim")) << "";
}

void TestConventions::logicalText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(datastore::logicalText(value), expected);
}

void TestConventions::logicalFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");
    // Only these spellings, in any letter case, parse; anything else gives a null variant,
    // including "1" and longer words that begin with True.
    QTest::newRow("True") << "True" << QVariant(true);
    QTest::newRow("T") << "T" << QVariant(true);
    QTest::newRow("true lower") << "true" << QVariant(true);
    QTest::newRow("t lower") << "t" << QVariant(true);
    QTest::newRow("False") << "False" << QVariant(false);
    QTest::newRow("F") << "F" << QVariant(false);
    QTest::newRow("FALSE upper") << "FALSE" << QVariant(false);
    QTest::newRow("empty") << "" << QVariant();
    QTest::newRow("digit") << "1" << QVariant();
    QTest::newRow("longer word") << "Truely" << QVariant();
    QTest::newRow("portuguese") << "Verdadeiro" << QVariant();
}

void TestConventions::logicalFromText()
{
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    const QVariant value = datastore::logicalFromText(text);
    // The result must be null exactly when the row expects no value, and otherwise a real bool,
    // not a text or number that merely converts to one.
    QCOMPARE(value.isNull(), expected.isNull());
    if (!expected.isNull()) {
        QCOMPARE(value.typeId(), int(QMetaType::Bool));
        QCOMPARE(value.toBool(), expected.toBool());
    }
    // Whatever is read back must be written the same way a stored logical field reads.
    QCOMPARE(datastore::logicalText(value), datastore::logicalText(expected));
}

void TestConventions::dateTexts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("birthday");
    // Example: 7 March 2013 is '03/07/2013' for SQL, quoted with the month first. It is 07/03/2013
    // on screen, with the day first, and 03/07 as the birthday key, which holds only month and
    // day.
    QTest::newRow("7 March 2013") << QDate(2013, 3, 7) << "'03/07/2013'"
                                  << "07/03/2013"
                                  << "03/07";
    QTest::newRow("31 December 1999") << QDate(1999, 12, 31) << "'12/31/1999'"
                                      << "31/12/1999"
                                      << "12/31";
    QTest::newRow("leap day") << QDate(2000, 2, 29) << "'02/29/2000'"
                              << "29/02/2000"
                              << "02/29";
    // A day and a month both above 12 show that the order cannot be confused; a null date gives
    // three empty texts.
    QTest::newRow("day and month above 12") << QDate(2021, 11, 25) << "'11/25/2021'"
                                            << "25/11/2021"
                                            << "11/25";
    QTest::newRow("null date") << QDate() << ""
                               << ""
                               << "";
}

void TestConventions::dateTexts()
{
    QFETCH(QDate, date);
    QFETCH(QString, sql);
    QFETCH(QString, screen);
    QFETCH(QString, birthday);
    QCOMPARE(datastore::sqlDateLiteral(date), sql);
    QCOMPARE(datastore::screenDate(date), screen);
    QCOMPARE(datastore::birthdayKey(date), birthday);
    // Parsing the screen text gives back the same date; for the null date, parsing the empty text
    // gives a null date.
    QCOMPARE(datastore::parseScreenDate(datastore::screenDate(date)), date);
}

void TestConventions::parseScreenDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("two-digit day and month") << "07/03/2013" << QDate(2013, 3, 7);
    // Day and month may have one or two digits; the year must have four, and the separators must
    // be slashes.
    QTest::newRow("one-digit day and month") << "7/3/2013" << QDate(2013, 3, 7);
    QTest::newRow("mixed widths") << "1/12/1999" << QDate(1999, 12, 1);
    QTest::newRow("leap day in leap year") << "29/02/2000" << QDate(2000, 2, 29);
    // Dates that do not exist give a null date: 29 February needs a leap year, so 2001 and 1900
    // fail while 2000 passes.
    QTest::newRow("leap day in common year") << "29/02/2001" << QDate();
    QTest::newRow("leap day in century year") << "29/02/1900" << QDate();
    QTest::newRow("31 April") << "31/04/2020" << QDate();
    QTest::newRow("day zero") << "00/01/2020" << QDate();
    // 12/13/2020 fails because the second number is the month.
    QTest::newRow("month 13") << "12/13/2020" << QDate();
    QTest::newRow("two-digit year") << "07/03/13" << QDate();
    QTest::newRow("dashes") << "07-03-2013" << QDate();
    QTest::newRow("trailing text") << "07/03/2013x" << QDate();
    QTest::newRow("three-digit day") << "007/03/2013" << QDate();
    QTest::newRow("empty") << "" << QDate();
    // An unfilled mask, blanks around the slashes, gives a null date.
    QTest::newRow("blank mask") << "  /  /    " << QDate();
}

void TestConventions::parseScreenDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const QDate date = datastore::parseScreenDate(text);
    QCOMPARE(date.isValid(), expected.isValid());
    QCOMPARE(date, expected);
}

void TestConventions::birthdayKeySortsByCalendar_data()
{
    QTest::addColumn<QDate>("earlier");
    QTest::addColumn<QDate>("later");
    // The keys compare as strings, month first and zero-padded, so the year plays no part:
    // 1990-01-31 gives "01/31", which sorts before "02/01" from 1950.
    QTest::newRow("end of January before 1 February") << QDate(1990, 1, 31) << QDate(1950, 2, 1);
    QTest::newRow("September before October") << QDate(2001, 9, 30) << QDate(1980, 10, 1);
    // Zero-padding makes "05/02" sort before "05/10"; unpadded, "5/2" would sort after "5/10".
    QTest::newRow("day 2 before day 10") << QDate(1970, 5, 2) << QDate(1970, 5, 10);
    QTest::newRow("leap day between February and March") << QDate(2000, 2, 29) << QDate(1999, 3, 1);
}

void TestConventions::birthdayKeySortsByCalendar()
{
    QFETCH(QDate, earlier);
    QFETCH(QDate, later);
    QVERIFY(datastore::birthdayKey(earlier) < datastore::birthdayKey(later));
}

void TestConventions::dataExtenso_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // The day has no leading zero and the month name is capitalized.
    QTest::newRow("5 March 2008") << QDate(2008, 3, 5) << QString::fromUtf8("5 de Março de 2008");
    QTest::newRow("1 January 2010") << QDate(2010, 1, 1) << "1 de Janeiro de 2010";
    QTest::newRow("31 December 1999") << QDate(1999, 12, 31) << "31 de Dezembro de 1999";
    QTest::newRow("February") << QDate(2024, 2, 29) << "29 de Fevereiro de 2024";
    QTest::newRow("April") << QDate(2021, 4, 10) << "10 de Abril de 2021";
    QTest::newRow("May") << QDate(2021, 5, 11) << "11 de Maio de 2021";
    QTest::newRow("June") << QDate(2021, 6, 12) << "12 de Junho de 2021";
    QTest::newRow("July") << QDate(2021, 7, 13) << "13 de Julho de 2021";
    QTest::newRow("August") << QDate(2021, 8, 14) << "14 de Agosto de 2021";
    QTest::newRow("September") << QDate(2021, 9, 15) << "15 de Setembro de 2021";
    QTest::newRow("October") << QDate(2021, 10, 16) << "16 de Outubro de 2021";
    QTest::newRow("November") << QDate(2021, 11, 9) << "9 de Novembro de 2021";
    // A null date gives an empty text.
    QTest::newRow("null date") << QDate() << "";
}

void TestConventions::dataExtenso()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(datastore::DataExtenso(date), expected);
}

void TestConventions::ageText_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected");
    // Worked example: 20 years from 2000-01-20 reach 2020-01-20 and two months reach 2020-03-20.
    // Then 21 days remain to 10 April: 11 left in March, then 10. Years end with ", " before the
    // months, and months end with " , " before the days.
    QTest::newRow("years, months and days") << QDate(2000, 1, 20) << QDate(2020, 4, 10) << "20 Anos, 2 Meses , 21 Dias";
    // Without years, the text keeps the blank that would follow the years' comma, so it reads " 5
    // Meses , 3 Dias". A days-only text has no leading blank, and years followed directly by days
    // are joined with " , ".
    QTest::newRow("months and days keep a leading blank")
        << QDate(2020, 1, 10) << QDate(2020, 6, 13) << QString::fromUtf8(" 5 Meses , 3 Dias");
    QTest::newRow("days only") << QDate(2020, 3, 1) << QDate(2020, 3, 13) << "12 Dias";
    // Zero parts are left out: on the birthday only the years remain, and a birth today gives an
    // empty text.
    QTest::newRow("birthday shows years only") << QDate(1980, 6, 15) << QDate(2020, 6, 15) << "40 Anos";
    QTest::newRow("born today") << QDate(2020, 6, 15) << QDate(2020, 6, 15) << "";
    // A count of one takes the singular form: Ano, Mês or Dia.
    QTest::newRow("one year") << QDate(2019, 6, 15) << QDate(2020, 6, 15) << "1 Ano";
    QTest::newRow("one month") << QDate(2020, 5, 15) << QDate(2020, 6, 15) << QString::fromUtf8(" 1 Mês");
    QTest::newRow("one day") << QDate(2020, 6, 14) << QDate(2020, 6, 15) << "1 Dia";
    QTest::newRow("one of each") << QDate(2019, 5, 14) << QDate(2020, 6, 15)
                                 << QString::fromUtf8("1 Ano, 1 Mês , 1 Dia");
    QTest::newRow("years and days") << QDate(2018, 6, 10) << QDate(2020, 6, 15) << "2 Anos , 5 Dias";
    QTest::newRow("years and months") << QDate(2010, 3, 15) << QDate(2020, 6, 15) << "10 Anos, 3 Meses";
    // Borrowing a month adds the length of the birth month: born 31 January, on 1 March the age is
    // 1 month and 31 - 31 + 1 = 1 day.
    QTest::newRow("month-end borrow") << QDate(2019, 1, 31) << QDate(2019, 3, 1) << QString::fromUtf8(" 1 Mês , 1 Dia");
    // February 2019 has 28 days, so 28 - 28 + 27 = 27; in 2020 it has 29, so the next row gives 29
    // - 28 + 27 = 28.
    QTest::newRow("borrow in a common-year February birth") << QDate(2019, 2, 28) << QDate(2019, 3, 27) << "27 Dias";
    QTest::newRow("borrow in a leap-year February birth") << QDate(2020, 2, 28) << QDate(2020, 3, 27) << "28 Dias";
    // April has 30 days, so 30 - 20 + 10 = 20 days remain after one whole month; counting May's 31
    // days would give 21.
    QTest::newRow("borrow measured by the birth month, not the month before today")
        << QDate(2019, 4, 20) << QDate(2019, 6, 10) << QString::fromUtf8(" 1 Mês , 20 Dias");
    // December has 31 days, so 31 - 20 + 5 = 16.
    QTest::newRow("borrow across the new year") << QDate(2019, 12, 20) << QDate(2020, 1, 5) << "16 Dias";
    QTest::newRow("eleven months") << QDate(2019, 6, 20) << QDate(2020, 6, 15) << " 11 Meses , 25 Dias";
    // Born 29 February 2000, the first birthday is not yet reached on 28 February 2001: 11 months
    // and 29 - 29 + 28 = 28 days. On 1 March it is 1 year and 1 day.
    QTest::newRow("leap-day birth, day before first birthday")
        << QDate(2000, 2, 29) << QDate(2001, 2, 28) << " 11 Meses , 28 Dias";
    QTest::newRow("leap-day birth, 1 March") << QDate(2000, 2, 29) << QDate(2001, 3, 1) << "1 Ano , 1 Dia";
    QTest::newRow("leap-day birth, leap birthday") << QDate(2000, 2, 29) << QDate(2004, 2, 29) << "4 Anos";
    // A birth after today gives "0", unlike an unknown birth date, which gives an empty text.
    QTest::newRow("later this month") << QDate(2020, 6, 20) << QDate(2020, 6, 15) << "0";
    QTest::newRow("later month") << QDate(2020, 8, 1) << QDate(2020, 6, 15) << "0";
    QTest::newRow("later year") << QDate(2021, 1, 1) << QDate(2020, 6, 15) << "0";
    QTest::newRow("no birth date") << QDate() << QDate(2020, 6, 15) << "";
}

void TestConventions::ageText()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    QCOMPARE(datastore::ageText(birth, today), expected);
}

void TestConventions::computedAge_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("expected");
    // 20455 days are 55.95 years of 365.6 days: the carry needs 96 hundredths, so 55 although 56 were completed.
    QTest::newRow("turned 56 the day before") << QDate(1960, 3, 10) << QDate(2016, 3, 11) << 55;
    // 3651 days are 9.99 years: carried to 10 a day before the tenth birthday.
    QTest::newRow("9.99 years") << QDate(2010, 1, 1) << QDate(2019, 12, 31) << 10;
    // 2000-03-01 to 2020-02-20 is 7295 days, about 19.954 years, which gives 19; one day later,
    // 7296 days is about 19.956 years and gives 20.
    QTest::newRow("95 hundredths") << QDate(2000, 3, 1) << QDate(2020, 2, 20) << 19;
    QTest::newRow("96 hundredths") << QDate(2000, 3, 1) << QDate(2020, 2, 21) << 20;
    QTest::newRow("mid-year") << QDate(2000, 1, 1) << QDate(2020, 7, 1) << 20;
    QTest::newRow("born today") << QDate(2020, 6, 15) << QDate(2020, 6, 15) << 0;
    QTest::newRow("born later, carry keeps the sign") << QDate(2021, 6, 10) << QDate(2020, 6, 15) << -1;
    // No birth date gives 0, the same as a birth today.
    QTest::newRow("no birth date") << QDate() << QDate(2020, 6, 15) << 0;
}

void TestConventions::computedAge()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(int, expected);
    QCOMPARE(datastore::computedAge(birth, today), expected);
}

void TestConventions::storedAge_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("years");
    QTest::addColumn<QVariant>("stored");
    // completedYears counts the calendar birthdays reached, so on the day after turning 56 it
    // gives 56 where computedAge gives 55.
    QTest::newRow("turned 56 the day before") << QDate(1960, 3, 10) << QDate(2016, 3, 11) << 56 << QVariant(56);
    QTest::newRow("on the birthday") << QDate(1960, 3, 10) << QDate(2016, 3, 10) << 56 << QVariant(56);
    QTest::newRow("day before the birthday") << QDate(1960, 3, 10) << QDate(2016, 3, 9) << 55 << QVariant(55);
    QTest::newRow("earlier month than the birthday") << QDate(1960, 3, 10) << QDate(2016, 2, 28) << 55 << QVariant(55);
    QTest::newRow("exactly one year") << QDate(2019, 6, 15) << QDate(2020, 6, 15) << 1 << QVariant(1);
    // storedAge gives a null variant below one completed year and the completed years otherwise.
    QTest::newRow("under one year") << QDate(2020, 1, 1) << QDate(2020, 12, 31) << 0 << QVariant();
    // A 29 February birth counts its birthday in a common year only from 1 March; in a leap year
    // the 29th itself counts.
    QTest::newRow("leap-day birth, 28 February") << QDate(2000, 2, 29) << QDate(2001, 2, 28) << 0 << QVariant();
    QTest::newRow("leap-day birth, 1 March") << QDate(2000, 2, 29) << QDate(2001, 3, 1) << 1 << QVariant(1);
    QTest::newRow("leap-day birth, leap birthday") << QDate(2000, 2, 29) << QDate(2004, 2, 29) << 4 << QVariant(4);
    // On 2005-02-28 the fifth birthday is not yet reached, so the age is 4.
    QTest::newRow("leap-day birth, common year") << QDate(2000, 2, 29) << QDate(2005, 2, 28) << 4 << QVariant(4);
    // completedYears returns -1 both for a birth after today and for a missing birth date, and
    // storedAge is null for both.
    QTest::newRow("born later") << QDate(2021, 1, 1) << QDate(2020, 6, 15) << -1 << QVariant();
    QTest::newRow("no birth date") << QDate() << QDate(2020, 6, 15) << -1 << QVariant();
}

void TestConventions::storedAge()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(int, years);
    QFETCH(QVariant, stored);
    QCOMPARE(datastore::completedYears(birth, today), years);
    const QVariant value = datastore::storedAge(birth, today);
    // Nullness is compared first, because a null variant's toInt reads as 0.
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(value.toInt(), stored.toInt());
}

void TestConventions::presenceLetter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    // Codes 1, 2 and 3 map to P, J and A; 0 and any unknown code give an empty text.
    QTest::newRow("present") << 1 << "P";
    QTest::newRow("justified") << 2 << "J";
    QTest::newRow("absent") << 3 << "A";
    QTest::newRow("unmarked") << 0 << "";
    QTest::newRow("unknown") << 4 << "";
}

void TestConventions::presenceLetter()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(datastore::presenceLetter(code), expected);
}

// Runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(TestConventions)
#include "tst_conventions.moc"
