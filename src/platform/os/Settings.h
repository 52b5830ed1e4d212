#pragma once

#include <QString>
#include <QVariant>

namespace os {

// The machine's own settings ("Sacrium.ini" in the configuration folder). Values that the original
// program had built in (passwords, tokens, addresses) live here, each with its original value as default.
class Settings {
public:
    static QString fileName();
    static QVariant value(const QString& key, const QVariant& defaultValue = {});
    static void setValue(const QString& key, const QVariant& value);
};

} // namespace os
