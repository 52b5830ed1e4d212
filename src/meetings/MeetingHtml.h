#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace meetings {

struct MeetingReportData;

// The three meeting documents for the browser, line by line. Every name and text from the register is escaped.
class MeetingHtml {
public:
    // The measure of "Lista Geral por Igreja": a presence code, or 0 for every participant ("Cadastrados").
    static QString measureWord(int measure);

    static QStringList byMinistry(const MeetingReportData& d, const QDateTime& now);
    static QStringList byCongregation(const MeetingReportData& d, int measure, const QDateTime& now);
    static QStringList registered(const MeetingReportData& d, const QDateTime& now);

    // Where each is written: the first in the installation folder, the others in the system's temporary folder.
    static QString byMinistryFile();
    static QString byCongregationFile();
    static QString registeredFile();

    // Writes the lines (Windows-1252, CR LF, replacing the file whole) and opens the file in the default browser.
    // False, after the error message, when the file could not be written.
    static bool writeAndOpen(const QString& path, const QStringList& lines);
};

} // namespace meetings
