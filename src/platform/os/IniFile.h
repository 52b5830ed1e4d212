#pragma once

#include <QColor>
#include <QDate>
#include <QString>

namespace os {

// A Windows-style INI file shared by every program ("KELMA.INI"): sections and keys match whatever their case,
// booleans are 1/0, colours the integer form with red in the low byte, dates dd/mm/yyyy. Each write reads the file
// again and replaces it whole, so programs writing different keys never undo each other.
class IniFile {
public:
    // A bare name lives in the configuration folder; a path is used as it stands.
    explicit IniFile(const QString& fileName);

    QString fileName() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    QColor readColor(const QString& section, const QString& key, const QColor& defaultValue) const;
    QDate readDate(const QString& section, const QString& key) const; // invalid when missing or unreadable

    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeColor(const QString& section, const QString& key, const QColor& value);
    bool writeDate(const QString& section, const QString& key, const QDate& value);

    static int colorToInt(const QColor& color);
    static QColor intToColor(int value, const QColor& defaultValue);

private:
    bool lookUp(const QString& section, const QString& key, QString* value) const;

    QString m_path;
};

} // namespace os
