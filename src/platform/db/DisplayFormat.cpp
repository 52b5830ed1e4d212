/*
 * Renders stored values as the text a screen shows. formatNumber lays the digits of a whole number
 * into a mask of 0 and # places. displayValue uses that mask when a format is given, and otherwise
 * picks a fixed rendering by the value's type.
 */
#include "DisplayFormat.h"

#include <QDateTime>

namespace db {

QString formatNumber(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return QString();
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A value whose text holds a dot counts as not whole, so 3.5 shows as "3.5" and is never cut
    // to 3.
    if (format.isEmpty() || !ok || value.toString().contains(u'.'))
        return value.toString();
    QString digits = QString::number(qAbs(number));
    int places = 0;
    int required = 0;
    for (const QChar c : format) {
        if (c == u'0' || c == u'#')
            ++places;
        if (c == u'0')
            ++required;
    }
    // Pads up to the count of 0 places: with format "000", 7 becomes "007".
    if (digits.size() < required)
        digits = QString(required - digits.size(), u'0') + digits;
    // Fill the places from the right; what is left of the format (literals before the first digit shown) drops.
    QString out;
    int next = int(digits.size()) - 1;
    // Walks the format right to left, using up digits from the right. With "0000000-000" and
    // 1234567890, this writes 890, then '-', then 1234567. A literal is kept only while digits
    // remain, so "##-##" with 5 gives "5".
    for (int i = int(format.size()) - 1; i >= 0; --i) {
        const QChar c = format[i];
        if (c == u'0' || c == u'#') {
            if (next >= 0)
                out.prepend(digits[next--]);
        } else if (next >= 0) {
            out.prepend(c);
        }
    }
    // Digits beyond the places go in front: format "00" with 123 gives "1" + "23" = "123".
    if (next >= 0)
        out.prepend(digits.left(next + 1));
    return number < 0 ? u'-' + out : out;
}

QString displayValue(const QVariant& v, const QString& format)
{
    // A given format wins over the value's own type.
    if (!format.isEmpty())
        return formatNumber(v, format);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString();
    default:
        return v.toString();
    }
}

} // namespace db
