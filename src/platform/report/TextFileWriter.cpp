/*
 * Encodes lines of text as UTF-8 or Windows-1252 bytes, writes them to a file in one step, and
 * escapes values for HTML in either encoding. encode turns every line break into the chosen ending
 * before encoding. write builds on encode through a QSaveFile. htmlEscape uses the same
 * Windows-1252 test to decide which characters need numeric entities.
 */
#include "TextFileWriter.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace report {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unassigned codes map to nothing.
constexpr char16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte for `c`, or -1 when Windows-1252 has none.
int windows1252(char32_t c)
{
    // These code points are their own byte; any other is looked up in the table, where index i
    // stands for byte 0x80 + i and zero entries never match.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    // Iterating code points rather than UTF-16 units makes a character outside the BMP a single
    // "?" instead of two.
    for (const char32_t c : text.toUcs4()) {
        const int b = windows1252(c);
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

} // namespace

QByteArray TextFileWriter::encode(const QStringList& lines, TextEncoding encoding, LineEnding ending)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QString end = ending == LineEnding::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    // Every line gets an ending, the last one too: "a\r\nb" with Lf becomes "a\nb\n", and an empty
    // list gives no bytes.
    for (const QString& entry : lines)
        for (const QString& line : entry.split(breaks))
            text += line + end;
    return encodeText(text, encoding);
}

bool TextFileWriter::write(const QString& path, const QStringList& lines, TextEncoding encoding, LineEnding ending,
                           QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = encode(lines, encoding, ending);
        // A short write or a failed commit discards the temporary file, leaving any existing file
        // at `path` as it was.
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
        file.cancelWriting();
    }
    if (error)
        *error = writeError(path);
    return false;
}

QString TextFileWriter::htmlEscape(const QString& value, TextEncoding encoding)
{
    QString out;
    out.reserve(value.size());
    for (const char32_t c : value.toUcs4()) {
        switch (c) {
        case U'&':
            out += QStringLiteral("&amp;");
            break;
        case U'<':
            out += QStringLiteral("&lt;");
            break;
        case U'>':
            out += QStringLiteral("&gt;");
            break;
        case U'"':
            out += QStringLiteral("&quot;");
            break;
        case U'\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            // A character Windows-1252 lacks becomes a decimal entity; e.g. U+4E2D becomes
            // "&#20013;".
            if (encoding == TextEncoding::Windows1252 && windows1252(c) < 0)
                out += QStringLiteral("&#%1;").arg(uint(c));
            else
                out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

QString TextFileWriter::writeError(const QString& path)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
}

} // namespace report
