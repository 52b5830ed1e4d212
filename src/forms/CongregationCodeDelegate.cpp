/*
 * Shows grid cells whose text parses as an integer through datastore::congregationCode; any other
 * value gets the standard delegate text.
 */
#include "CongregationCodeDelegate.h"

#include "datastore/Conventions.h"

namespace forms {

QString CongregationCodeDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    bool ok = false;
    const int code = value.toString().toInt(&ok);
    return ok ? datastore::congregationCode(code) : QStyledItemDelegate::displayText(value, locale);
}

} // namespace forms
