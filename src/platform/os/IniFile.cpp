/*
 * Scans the file text line by line on every call and keeps no copy, so each read sees what other
 * programs last wrote. Names match whatever their case, and the first matching key wins. Each
 * write rebuilds the text in one of three ways: it replaces the key in place, adds it at the end
 * of its section, or appends a new section. It then replaces the file through QSaveFile.
 */
#include "IniFile.h"

#include "Paths.h"
#include "SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace os {

namespace {

QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isSection(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// The key of a "key=value" line, empty for comments and blank lines.
QString keyOf(const QString& line, QString* value = nullptr)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return {};
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // A line with no '=', or one that starts with it, has no key; for "a = b" the key is "a" and
    // the value is "b", both trimmed.
    if (eq <= 0)
        return {};
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return t.left(eq).trimmed();
}

// Removing carriage returns makes CRLF and LF files split alike, and the empty piece after a final
// newline is dropped; an unopenable file reads as no lines.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

IniFile::IniFile(const QString& fileName)
    : m_path(fileName.contains(QLatin1Char('/')) ? fileName : Paths::configFile(fileName))
{}

bool IniFile::lookUp(const QString& section, const QString& key, QString* value) const
{
    bool inSection = false;
    // Each header turns inSection on or off, so lines before the first header or in other sections
    // are skipped, and a key in a later section of the same name is still found.
    for (const QString& line : readLines(m_path)) {
        if (isSection(line)) {
            inSection = sectionName(line).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString v;
        const QString k = inSection ? keyOf(line, &v) : QString();
        if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0) {
            *value = v;
            return true;
        }
    }
    return false;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QString v;
    return lookUp(section, key, &v) ? v : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    QString v;
    if (!lookUp(section, key, &v))
        return defaultValue;
    bool ok = false;
    // A "0x" prefix reads the rest as hexadecimal, so "0x1F" gives 31; text that parses in neither
    // form gives the default.
    const int n = v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16) : v.toInt(&ok);
    return ok ? n : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any nonzero integer is true, so "2" reads as true, while text such as "yes" fails to parse
    // and gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QColor IniFile::readColor(const QString& section, const QString& key, const QColor& defaultValue) const
{
    QString v;
    if (!lookUp(section, key, &v))
        return defaultValue;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? intToColor(n, defaultValue) : defaultValue;
}

QDate IniFile::readDate(const QString& section, const QString& key) const
{
    return QDate::fromString(readString(section, key), QStringLiteral("dd/MM/yyyy"));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    QStringList lines = readLines(m_path);
    const QString entry = key + QLatin1Char('=') + value;
    // sectionAt is -1 until the section is found and -2 once the key is replaced; endOfSection is
    // the next header after it, or -1 when the section runs to the end.
    qsizetype sectionAt = -1;
    qsizetype endOfSection = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i])) {
            if (sectionAt >= 0 && endOfSection < 0)
                endOfSection = i;
            if (sectionAt < 0 && sectionName(lines[i]).compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = i;
            continue;
        }
        // Keys are sought only inside the first section whose name matches; later sections of that
        // name are left untouched.
        const QString k = sectionAt >= 0 && endOfSection < 0 ? keyOf(lines[i]) : QString();
        if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            sectionAt = -2; // written in place
            break;
        }
    }
    if (sectionAt == -1) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else if (sectionAt >= 0) {
        // Say the header is at 0, keys at 1 and 2, a blank at 3 and the next header at 4: at
        // starts at 4 and steps back to 3, so the entry follows the last key.
        qsizetype at = endOfSection < 0 ? lines.size() : endOfSection;
        while (at > sectionAt + 1 && lines[at - 1].trimmed().isEmpty())
            --at; // keep the blank line that separates sections after the new key
        lines.insert(at, entry);
    }

    Paths::ensureDir(QFileInfo(m_path).absolutePath());
    const bool existed = QFileInfo::exists(m_path);
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous text;
    // every line, the last included, ends with CRLF.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    if (!f.commit())
        return false;
    if (!existed)
        SafeFiles::makePrivateFile(m_path);
    return true;
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeColor(const QString& section, const QString& key, const QColor& value)
{
    return writeInteger(section, key, colorToInt(value));
}

bool IniFile::writeDate(const QString& section, const QString& key, const QDate& value)
{
    // An invalid date writes the key with an empty value rather than removing it, and readDate
    // reads that back as invalid.
    return writeString(section, key, value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

int IniFile::colorToInt(const QColor& color)
{
    // Alpha is dropped: (255, 128, 0) gives 255 | 128 << 8 = 33023.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor IniFile::intToColor(int value, const QColor& defaultValue)
{
    // Negative values and the high byte name system colours, which have no fixed value here.
    if (value < 0 || value > 0xFFFFFF)
        return defaultValue;
    // The inverse of colorToInt: 33023 gives red 255, green 128, blue 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace os
