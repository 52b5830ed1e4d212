#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace report {

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnding { Lf, CrLf };

// Documents written as text (the HTML reports): every byte encoded on purpose, and the file replaced only once the
// new one is complete, so a failure leaves the previous document as it was.
class TextFileWriter {
public:
    // One line per entry; an entry holding line breaks is written as several lines. A character the encoding cannot
    // hold becomes "?".
    static QByteArray encode(const QStringList& lines, TextEncoding encoding, LineEnding ending);
    static bool write(const QString& path, const QStringList& lines, TextEncoding encoding, LineEnding ending,
                      QString* error = nullptr);

    // A value made safe to insert into HTML text or an attribute: markup characters become entities, and so does
    // any character the document's encoding cannot hold, so nothing typed is lost.
    static QString htmlEscape(const QString& value, TextEncoding encoding = TextEncoding::Utf8);

    // The message for a file that could not be written.
    static QString writeError(const QString& path);
};

} // namespace report
