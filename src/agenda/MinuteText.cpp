/*
 * Tells a stored HTML minute from a plain-text one by its opening. A plain minute is wrapped in an
 * escaped, whitespace-keeping paragraph so the formatted element prints it as typed.
 */
#include "MinuteText.h"

namespace agenda {

bool MinuteText::isMarkup(const QString& stored)
{
    // Only the trimmed start is tested, so a plain minute holding "<b>" further in is still plain
    // text.
    const QString start = stored.trimmed().left(20);
    return start.startsWith(QLatin1String("<!DOCTYPE HTML"), Qt::CaseInsensitive) ||
           start.startsWith(QLatin1String("<html"), Qt::CaseInsensitive);
}

QString MinuteText::printable(const QString& stored)
{
    // An empty minute is returned unchanged rather than as an empty paragraph.
    if (stored.isEmpty() || isMarkup(stored))
        return stored;
    return QStringLiteral("<p style=\"white-space: pre-wrap\">") + stored.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace agenda
