#pragma once

#include <QString>
#include <QVariant>

namespace db {

// A number through a display format of the register: each 0 is a digit, padded with zeros ("000": 7 → "007"),
// each # a digit shown only when there is one, anything else is written as it stands ("0000000-000":
// 1234567890 → "1234567-890"). Digits beyond the format's go in front; an empty format or a value that is not a
// whole number shows as it is.
QString formatNumber(const QVariant& value, const QString& format);

// What a screen shows of a stored value: a number through `format` when one is given, dates day/month/year,
// logicals "True"/"False", pictures nothing.
QString displayValue(const QVariant& value, const QString& format = {});

} // namespace db
