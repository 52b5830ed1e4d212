/*
 * Builds a "mailto:" URL from an address, a subject and a body, each percent-encoded by QUrl into
 * a query that holds exactly these three parts.
 */
#include "MailTo.h"

#include <QUrl>

namespace agenda {

QString mailTo(const QString& address, const QString& subject, const QString& body)
{
    const auto encoded = [](const QString& text, const QByteArray& keep = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
    };
    // Only the trimmed address keeps "@" literal. The subject and body encode every reserved
    // character, so "&" and "?" cannot start a new field.
    return QStringLiteral("mailto:") + encoded(address.trimmed(), "@") + QStringLiteral("?subject=") +
           encoded(subject) + QStringLiteral("&body=") + encoded(body);
}

} // namespace agenda
