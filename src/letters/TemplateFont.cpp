/*
 * Converts between the templates' stored colour text and QColor, and builds a report font from
 * template fields, using the fallbacks when the family is blank or the size is not positive.
 */
#include "TemplateFont.h"

namespace letters::templatefont {

QColor colorFromText(const QString& stored)
{
    bool ok = false;
    const qint64 value = stored.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return Qt::black;
    // The low byte is red, so "65280" gives (0, 255, 0). Negative text also falls back to black.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString colorToText(const QColor& color)
{
    return QString::number(color.red() | (color.green() << 8) | (color.blue() << 16));
}

report::ReportFont reportFont(const QString& family, int size, const QString& color, const QString& fallbackFamily,
                              int fallbackSize)
{
    report::ReportFont f;
    f.family = family.trimmed().isEmpty() ? fallbackFamily : family.trimmed();
    f.pointSize = size > 0 ? size : fallbackSize;
    f.color = colorFromText(color);
    return f;
}

QFont screenFont(const report::ReportFont& font)
{
    return font.toQFont();
}

} // namespace letters::templatefont
