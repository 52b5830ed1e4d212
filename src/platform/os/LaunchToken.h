#pragma once

#include <QString>
#include <QStringList>

namespace os {

// The first argument the main program hands its companion programs, which refuse to start without it. Read from
// the machine's settings only, so a companion can refuse before it touches the database.
class LaunchToken {
public:
    static QString value();
    // True when the first argument after the program's name is the token, letter for letter.
    static bool accepts(const QStringList& arguments);
};

} // namespace os
