#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Small value conventions shared by every program: how codes, logical values and dates are written,
// and the age of a member worked out from the birth date.
namespace datastore {

// A congregation's Reg2 in at least three digits, leading zeros: 7 -> "007".
QString congregationCode(int reg2);
// The condition that restricts a statement to one congregation: "CodIgr = 007".
QString congregationCondition(const QString& field, int reg2);

// A logical field as text: "True", "False", or empty when it was never set.
QString logicalText(const QVariant& value);
// "True"/"T" -> true, "False"/"F" -> false (any case); empty or anything else -> null.
QVariant logicalFromText(const QString& text);

// A date inside statement text: quoted month/day/year, "'03/07/2013'". Empty for a null date.
QString sqlDateLiteral(const QDate& date);
// A date on screen: day/month/year, "07/03/2013". Empty for a null date.
QString screenDate(const QDate& date);
// Reads "dd/mm/yyyy" or "d/m/yyyy"; anything else, or a date that does not exist, gives a null date.
QDate parseScreenDate(const QString& text);
// The birthday key of TbAniv, "MM/DD", so that text order is calendar order. Empty for a null date.
QString birthdayKey(const QDate& date);

// The date in words used by letters and certificates: "5 de Março de 2008". Empty for a null date.
QString DataExtenso(const QDate& date);

// Years, months and days lived, as the member registry shows them: "20 Anos, 2 Meses , 21 Dias".
QString ageText(const QDate& birth, const QDate& today);
// The age column of the age search, worked out from a 365.6-day year; 0 without a birth date.
int computedAge(const QDate& birth, const QDate& today);
// Completed years on today's date (one less before this year's birthday); -1 without a birth date.
int completedYears(const QDate& birth, const QDate& today);
// The value the age update stores in TbCad.Idade: completed years, null without a birth date or under one year.
QVariant storedAge(const QDate& birth, const QDate& today);

// Letter of a meeting participant's presence code: 1 "P", 2 "J", 3 "A"; empty for any other code.
QString presenceLetter(int code);

} // namespace datastore
