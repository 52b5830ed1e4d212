#pragma once

#include <QString>

namespace agenda {

// The "mailto:" address of a message to a member, every part percent-encoded (UTF-8): a subject holding "&cc=" or
// "?" stays the subject and adds no recipient, and accents reach the mail program whole.
QString mailTo(const QString& address, const QString& subject, const QString& body);

} // namespace agenda
