#include "ReportFont.h"

#include <QHash>

namespace report {

QString FontTable::resolve(const QString& family)
{
    // Metric-compatible free families (fonts-liberation, fonts-urw-base35), so texts take the room the layouts
    // were drawn for.
    static const QHash<QString, QString> table{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("bookman old style"), QStringLiteral("URW Bookman")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return table.value(family.trimmed().toLower(), family);
}

QFont ReportFont::toQFont() const
{
    QFont f(FontTable::resolve(family));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferOutline);
    f.setKerning(false); // the same advance widths on every device
    return f;
}

} // namespace report
