#pragma once

#include <QString>

namespace agenda {

// The text of a minute as stored: the formatted-text editor keeps a whole HTML document; a minute written before
// the editor kept markup is plain text, even where it holds something that looks like a tag ("<b>").
class MinuteText {
public:
    static bool isMarkup(const QString& stored);
    // What the report's formatted-text element prints: the document as it is, a plain text escaped so that it
    // prints as typed, line breaks and spaces kept.
    static QString printable(const QString& stored);
};

} // namespace agenda
