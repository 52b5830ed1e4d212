#pragma once

#include <QString>
#include <QVariant>

namespace report {

// Turns a row value into the text a report prints. Dates print day/month/year unless a Qt date format is given;
// numbers follow a picture of placeholders ("000", "0000000-000", "#,##0.00") with Brazilian separators;
// logicals print "True"/"False"; a null value prints nothing.
class BandFormat {
public:
    static QString text(const QVariant& value, const QString& format = {});
    // `digits` is a plain number ("-1234.5"); '0' pads, '#' drops, ',' groups by thousands, the first '.' starts
    // the decimals, anything else is copied where it stands.
    static QString number(const QString& digits, const QString& picture);
    static bool isNumberPicture(const QString& format);
};

} // namespace report
