#pragma once

#include <QStyledItemDelegate>

namespace community {

// Shows a grid column of numbers with leading zeros up to `digits` ("00042").
class DigitsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DigitsDelegate(int digits, QObject* parent) : QStyledItemDelegate(parent), m_digits(digits) {}
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QStringLiteral("%1").arg(n, m_digits, 10, QLatin1Char('0'))
                  : QStyledItemDelegate::displayText(value, locale);
    }

private:
    int m_digits;
};

} // namespace community
