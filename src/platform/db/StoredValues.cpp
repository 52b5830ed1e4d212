#include "DbError.h"
#include "SqlDialect.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// How values are kept: dates as ISO text, times as HH:MM:SS, logicals as 0/1, an empty text as never set. An engine
// with types of its own takes these texts as they are, and overrides what it must.
namespace db {

namespace {

// A stored date is "yyyy-mm-dd"; reading a long list spends most of its date time in the general ISO parser.
QDate storedDate(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    const QString text = stored.toString();
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return QDate::fromString(text, Qt::ISODate);
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return QDate();
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    return QDate(parts[0], parts[1], parts[2]); // invalid for a day the calendar lacks, as the parser answers
}

} // namespace

QVariant SqlDialect::toStorage(const FieldDef& field, const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    // An emptied date or time edit hands over a null QDate/QTime: the field is cleared, not refused.
    if ((value.typeId() == QMetaType::QDate && value.toDate().isNull()) ||
        (value.typeId() == QMetaType::QTime && value.toTime().isNull()) ||
        (value.typeId() == QMetaType::QDateTime && value.toDateTime().isNull()))
        return QVariant();
    switch (field.type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok) {
            const double d = value.toDouble(&ok);
            if (ok && d == double(qlonglong(d)))
                return qlonglong(d);
            throw DbError(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2.")
                              .arg(value.toString(), field.name));
        }
        return n;
    }
    case FieldType::Float: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const double d = value.toString().replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw DbError(
                QStringLiteral("'%1' não é um número válido para o campo %2.").arg(value.toString(), field.name));
        return d;
    }
    case FieldType::Logical:
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed().toUpper();
            if (t.isEmpty())
                return QVariant();
            if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("1"))
                return 1;
            if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("0"))
                return 0;
            throw DbError(
                QStringLiteral("'%1' não é um valor lógico válido para o campo %2.").arg(value.toString(), field.name));
        }
        return value.toBool() ? 1 : 0;
    case FieldType::Date: {
        QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            d = QDate::fromString(t, Qt::ISODate);
            if (!d.isValid())
                d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        }
        if (!d.isValid())
            throw DbError(QStringLiteral("'%1' não é uma data válida.").arg(value.toString()));
        return d.toString(Qt::ISODate);
    }
    case FieldType::Time: {
        QTime t = value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        if (value.typeId() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return QVariant();
            t = QTime::fromString(value.toString().trimmed(), Qt::ISODate);
        }
        if (!t.isValid())
            throw DbError(QStringLiteral("'%1' não é uma hora válida.").arg(value.toString()));
        return t.toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            throw DbError(QStringLiteral("'%1' não é uma data e hora válida.").arg(value.toString()));
        return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    case FieldType::Picture:
        return value.toByteArray();
    case FieldType::Text:
    case FieldType::Memo: {
        const QString t = value.toString();
        return t.isEmpty() ? QVariant() : QVariant(t); // an empty text is a field never set
    }
    }
    return value;
}

QVariant SqlDialect::fromStorage(const FieldDef& field, const QVariant& stored) const
{
    if (stored.isNull())
        return QVariant();
    switch (field.type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt: {
        // Kept whole when it does not fit an int, so the range check before a post sees the real value.
        const qlonglong n = stored.toLongLong();
        return n == qlonglong(int(n)) ? QVariant(int(n)) : QVariant(n);
    }
    case FieldType::Float:
        return stored.toDouble();
    case FieldType::Logical:
        return stored.toLongLong() != 0;
    case FieldType::Date:
        return storedDate(stored);
    case FieldType::Time:
        return QTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::DateTime:
        return QDateTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Picture:
        return stored.toByteArray();
    case FieldType::Text:
    case FieldType::Memo:
        return stored.toString();
    }
    return stored;
}

} // namespace db
