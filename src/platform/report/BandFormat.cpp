/*
 * Formats row values as report text. text() chooses by the value's type: dates and times use a Qt
 * format or a day/month/year default, and numbers and numeric-looking text go through number()
 * when the format is a placeholder picture; otherwise numbers print with a decimal comma. number()
 * splits the picture at its first '.'. It formats the integer digits with fill(), or with
 * grouped() when the picture holds ',', and appends the decimals after a comma.
 */
#include "BandFormat.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace report {

namespace {

bool isHolder(QChar c)
{
    return c == u'0' || c == u'#';
}

// Digits go into the placeholders from the right; digits beyond the placeholders go before the first one.
// A literal prints when a digit or a '0' is still to come on its left, or when it stands outside the placeholders.
QString fill(const QString& digits, const QString& picture)
{
    // Example: digits "1234" in "0000000-000" fill from the right as 234. The '-' prints because a
    // digit is still to come, then come 1 and six padding zeros, giving "0000001-234".
    int holders = 0, firstHolder = -1, lastHolder = -1, firstZero = -1;
    for (int i = 0; i < picture.size(); ++i) {
        if (!isHolder(picture[i]))
            continue;
        ++holders;
        if (firstHolder < 0)
            firstHolder = i;
        lastHolder = i;
        if (picture[i] == u'0' && firstZero < 0)
            firstZero = i;
    }
    // Digits beyond the placeholders are all kept and written before the first placeholder.
    const QString extra = digits.size() > holders ? digits.left(digits.size() - holders) : QString();
    const QString rest = digits.mid(extra.size());
    int next = int(rest.size()) - 1;
    QString out;
    for (int i = int(picture.size()) - 1; i >= 0; --i) {
        const QChar c = picture[i];
        if (isHolder(c)) {
            if (next >= 0)
                out.prepend(rest[next--]);
            else if (c == u'0')
                out.prepend(u'0');
            if (i == firstHolder)
                out.prepend(extra);
        } else if (i < firstHolder || i > lastHolder || next >= 0 || (firstZero >= 0 && firstZero < i)) {
            out.prepend(c);
        }
    }
    return out;
}

QString grouped(const QString& digits, const QString& picture)
{
    const int firstHolder = int(picture.indexOf(QRegularExpression(QStringLiteral("[0#]"))));
    const int lastHolder = int(picture.lastIndexOf(QRegularExpression(QStringLiteral("[0#]"))));
    // The digits are padded to the number of '0's, then get a dot every three from the right:
    // "1234567" in "###0" gives "1.234.567", and no digits give "0".
    QString d = digits.rightJustified(int(picture.count(u'0')), u'0');
    for (int i = int(d.size()) - 3; i > 0; i -= 3)
        d.insert(i, u'.');
    // Text before the first and after the last placeholder is kept as it stands.
    return picture.left(firstHolder) + d + picture.mid(lastHolder + 1);
}

QString plainNumber(const QVariant& value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

bool BandFormat::isNumberPicture(const QString& format)
{
    if (format.isEmpty())
        return false;
    bool holder = false;
    for (const QChar c : format) {
        // Any letter disqualifies, so date formats such as "dd/MM/yyyy" are never number pictures.
        if (c.isLetter())
            return false;
        holder = holder || isHolder(c);
    }
    return holder;
}

QString BandFormat::number(const QString& digits, const QString& picture)
{
    const int point = int(picture.indexOf(u'.'));
    const QString intPicture = point < 0 ? picture : picture.left(point);
    const QString fracPicture = point < 0 ? QString() : picture.mid(point + 1);
    int decimals = 0, required = 0;
    // required is the position of the last '0' after the point: "0.0#" gives two decimals, one of
    // them always shown.
    for (const QChar c : fracPicture) {
        if (!isHolder(c))
            continue;
        ++decimals;
        if (c == u'0')
            required = decimals;
    }

    QString plain = digits.trimmed();
    const bool negative = plain.startsWith(u'-');
    if (negative || plain.startsWith(u'+'))
        plain.remove(0, 1);
    static const QRegularExpression integral(QStringLiteral("^\\d+$"));
    QString whole, frac;
    if (integral.match(plain).hasMatch()) {
        whole = plain; // exact, however long
        frac = QString(decimals, u'0');
    } else {
        bool ok = false;
        const double d = QString(plain).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            return digits;
        const QString fixed = QString::number(d, 'f', decimals);
        const int dot = int(fixed.indexOf(u'.'));
        whole = dot < 0 ? fixed : fixed.left(dot);
        frac = dot < 0 ? QString() : fixed.mid(dot + 1);
    }
    // Example: "-1234.5" with "#,##0.00" gives whole "1234" and frac "50", grouped to "1.234",
    // then "-1.234,50".
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (frac.size() > required && frac.endsWith(u'0'))
        frac.chop(1);

    QString out =
        intPicture.contains(u',') ? grouped(whole, QString(intPicture).remove(u',')) : fill(whole, intPicture);
    // A picture of only '#' leaves nothing for zero, so "0" is printed instead.
    if (out.isEmpty() && frac.isEmpty())
        out = QStringLiteral("0");
    // A value that rounds to zero loses its sign: "-0.001" with "0.00" prints "0,00".
    const bool zero = whole.isEmpty() && frac.count(u'0') == frac.size();
    if (negative && !zero)
        out.prepend(u'-');
    return frac.isEmpty() ? out : out + u',' + frac;
}

QString BandFormat::text(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? d.toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format) : QString();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? dt.toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : format)
                            : QString();
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? t.toString(format.isEmpty() ? QStringLiteral("HH:mm:ss") : format) : QString();
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: {
        const QString plain = plainNumber(value);
        // Without a picture the decimal point becomes a comma: 2.5 prints "2,5".
        return isNumberPicture(format) ? number(plain, format) : QString(plain).replace(u'.', u',');
    }
    case QMetaType::QByteArray:
        return {}; // picture bytes are not text
    default:
        break;
    }
    const QString s = value.toString();
    if (isNumberPicture(format)) {
        // Text is formatted as a number only when the whole of it is a plain decimal; anything
        // else prints as is.
        static const QRegularExpression numeric(QStringLiteral("^\\s*[+-]?\\d+([.,]\\d+)?\\s*$"));
        if (numeric.match(s).hasMatch())
            return number(s, format);
    }
    return s;
}

} // namespace report
