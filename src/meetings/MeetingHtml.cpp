/*
 * Builds the meeting reports as lists of HTML lines and writes them out for the default browser.
 * Each report starts with the same page heading and meeting box, followed by tables of counts from
 * MeetingReportData::count, where a zero argument means any value for that dimension. Text from
 * the register goes through esc, while fixed literals and numbers are inserted as they are. Only
 * writeAndOpen touches the disk and the shell.
 */
#include "MeetingHtml.h"

#include "MeetingReportData.h"
#include "MeetingStore.h"
#include "platform/os/Paths.h"
#include "platform/os/Shell.h"
#include "platform/report/TextFileWriter.h"
#include "platform/ui/Dialogs.h"

#include <QDir>

namespace meetings {

namespace {

using report::TextFileWriter;

// Escapes with the same encoding that writeAndOpen writes the file in.
QString esc(const QString& text)
{
    return TextFileWriter::htmlEscape(text, report::TextEncoding::Windows1252);
}

QString num(int n)
{
    return QString::number(n);
}

// Timestamp shown at the top right, in the form dd/MM/yyyy - HH:mm:ss.
QString nowText(const QDateTime& now)
{
    return now.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

const QString Organisation = QStringLiteral("<Center>Ministério do Tarvel - Orvana - QN</Center>");
const QString TableStyle = QStringLiteral("bordercolor=\"#000000\" style=\"border-collapse:collapse\">");
const QString Small = QStringLiteral("<font face=\"ms sans serif\" size=\"1\">");

// The meeting's number, theme, date and purpose; `size` is how the font size is written ("\"2\"" or "2").
QStringList meetingBox(const MeetingReportData& d, const QString& size)
{
    // Every cell opens a font and bold, and the </b> after each caption leaves the value unbolded.
    const QString font = QStringLiteral("  <td><font size=") + size + QStringLiteral("><b>");
    return {QStringLiteral("<Table border=1 cellpadding=2 WIDTH=\"100%\" ") + TableStyle,
            QStringLiteral("<tr>"),
            font + QStringLiteral("Cod.:</b> ") + num(d.cod) + QStringLiteral("</td>"),
            font + QStringLiteral("Tema:</b> ") + esc(d.theme) + QStringLiteral("</td>"),
            QStringLiteral("</tr>"),
            QStringLiteral("<tr>"),
            font + QStringLiteral("Data:</b> ") + d.date.toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral("</td>"),
            font + QStringLiteral("Objetivo da Reunião:</b> ") + esc(d.objetivo) + QStringLiteral("</Font></td>"),
            QStringLiteral("</tr>"),
            QStringLiteral("</table>")};
}

// Opening lines shared by the reports: the html head with the title, then the centred page heading
// and a rule.
QStringList documentStart(const QString& title)
{
    return {QStringLiteral("<html> <head> <title>") + title + QStringLiteral("</title> </head> <body>"),
            QStringLiteral("<Center><font size=\"4\">Igreja Evangélica Lumarel</font></Center>"), Organisation,
            QStringLiteral("<hr>")};
}

QString shortName(const QString& name)
{
    // The name is cut to seven characters before escaping, so an escape sequence is never split.
    return esc(name.left(7));
}

} // namespace

QString MeetingHtml::measureWord(int measure)
{
    switch (measure) {
    case Present:
        return QStringLiteral("Presentes");
    case Justified:
        return QStringLiteral("Justificados");
    case Absent:
        return QStringLiteral("Ausentes");
    default:
        // Any code other than the three presence constants, 0 included, reads as "Cadastrados".
        return QStringLiteral("Cadastrados");
    }
}

QStringList MeetingHtml::byMinistry(const MeetingReportData& d, const QDateTime& now)
{
    const QString title = QStringLiteral("Relatório Geral por Ministérios");
    QStringList out = documentStart(title);
    out << QStringLiteral("<Center>") + title + QStringLiteral("</Center>") << QStringLiteral("<hr><font size=\"2\">")
        << QStringLiteral("<div align=\"right\">") + nowText(now) + QStringLiteral("</div>");
    out += meetingBox(d, QStringLiteral("\"2\""));
    out << QStringLiteral("<Table border=2 cellpadding=3 WIDTH=\"100%\" ") + TableStyle << QStringLiteral("<Tr>");
    // UTF-8 literals converted to QString. The five headings line up with the name cell and the
    // four count cells of each row.
    for (const char* word : {"Ministério", "Presentes", "Justificados", "Ausentes", "Cadastrados"})
        out << QStringLiteral("<Td BGCOLOR=\"#FFFFCC\">") + Small + QStringLiteral("<center><b>") +
                   QString::fromUtf8(word) + QStringLiteral("</Td>");
    out << QStringLiteral("</Tr>") << QStringLiteral("<br>");
    const auto cell = [](int n) {
        return QStringLiteral("<Td>") + Small + QStringLiteral("<center>") + num(n) + QStringLiteral("<br></Td>");
    };
    for (const MeetingReportData::Ministry& m : d.ministries) {
        out << QStringLiteral("<Tr>") << QStringLiteral("<Td>") + Small + esc(m.name) + QStringLiteral("<br></Td>");
        // Counts per presence code for this ministry, then presence 0 for all of its participants
        // whatever their presence.
        out << cell(d.count(Present, 0, m.code)) << cell(d.count(Justified, 0, m.code))
            << cell(d.count(Absent, 0, m.code)) << cell(d.count(0, 0, m.code));
        out << QStringLiteral("</Tr>");
    }
    // The last total cell is the sum of the three presence counts, not count(0).
    const int p = d.count(Present), j = d.count(Justified), a = d.count(Absent);
    out << QStringLiteral("<Tr>") << QStringLiteral("<Td>") + Small + QStringLiteral("<b>TOTAL<br></Td>") << cell(p)
        << cell(j) << cell(a) << cell(p + j + a) << QStringLiteral("</Tr>");
    return out;
}

QStringList MeetingHtml::byCongregation(const MeetingReportData& d, int measure, const QDateTime& now)
{
    // Columns are the ministries that participants actually have, in ascending code order;
    // ministry 0 is left out.
    const QVector<int> ministries = d.participantMinistries();
    QStringList out = documentStart(QStringLiteral("Relatório Geral de Obreiros por Igreja"));
    out << QStringLiteral("<Center>Relatório Geral de Obreiros por Igreja - Membros ") + measureWord(measure) +
               QStringLiteral("</Center>")
        << QStringLiteral("<hr><font size=\"2\">")
        << QStringLiteral("<div align=\"right\">") + nowText(now) + QStringLiteral("</div>");
    out += meetingBox(d, QStringLiteral("\"2\""));
    out << QStringLiteral("<Table border=2 cellpadding=3 WIDTH=\"100%\" ") + TableStyle << QStringLiteral("<Tr>")
        << QStringLiteral("<Td BGCOLOR=\"#FFFFCC\" WIDTH=\"30%\">") + Small + QStringLiteral("<center><b>Igreja</Td>");
    for (int m : ministries)
        out << QStringLiteral("<Td BGCOLOR=\"#FFFFCC\">") + Small + QStringLiteral("<center><b>") + num(m) +
                   QStringLiteral("<br>") + shortName(d.ministryName(m)) + QStringLiteral("</Td>");
    out << QStringLiteral("</Tr>");
    const QString countCell = QStringLiteral("<td>") + Small + QStringLiteral("<Center>");
    // One row per congregation code found among participants, in ascending order. A zero count
    // prints as an empty cell.
    for (int c : d.congregations()) {
        out << QStringLiteral("<Tr>")
            << QStringLiteral("<td>") + Small + esc(d.congregationName(c)) + QStringLiteral("</td>");
        for (int m : ministries) {
            const int n = d.count(measure, c, m);
            out << (n == 0 ? QStringLiteral("<td></td>") : countCell + num(n) + QStringLiteral("</td>"));
        }
        out << QStringLiteral("</Tr>");
    }
    out << QStringLiteral("<br>") << QStringLiteral("<Tr>")
        << countCell + QStringLiteral("<b>Total por Ministério:</td>");
    // Column totals pass congregation 0, which counts all congregations for the chosen measure.
    for (int m : ministries)
        out << countCell + num(d.count(measure, 0, m)) + QStringLiteral("</td>");
    out << QStringLiteral("</Tr>") << QStringLiteral("</Table>") << QStringLiteral("<br>");
    out << QStringLiteral("<Table Border=1 cellpadding=5 WIDTH=\"100%\" ") + TableStyle << QStringLiteral("<Tr>")
        << QStringLiteral("<td>") + Small;
    // A legend maps each code to the full ministry name, since the column headings show only seven
    // characters.
    for (int m : ministries)
        out << QStringLiteral("(") + num(m) + QStringLiteral("=") + esc(d.ministryName(m)) + QStringLiteral(") ");
    out << QStringLiteral("</td>") << QStringLiteral("</Tr>") << QStringLiteral("</Table>") << QStringLiteral("<br>");
    out << QStringLiteral("<Table border=1 cellpadding=4 WIDTH=\"100%\" ") + TableStyle << QStringLiteral("<Tr>")
        << QStringLiteral("<Td Width=\"40%\">") + Small + QStringLiteral("<b>Total Geral de Presença:</Td>")
        << QStringLiteral("<Td><Center><b>") + num(d.count(measure)) << QStringLiteral("</Tr>")
        << QStringLiteral("</Table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

QString MeetingHtml::byMinistryFile()
{
    return QDir(os::Paths::installDir()).filePath(QStringLiteral("PrintReuMin.htm"));
}

QString MeetingHtml::byCongregationFile()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("PrintReuIgr.htm"));
}

QString MeetingHtml::registeredFile()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("PrintReuGerCad.htm"));
}

bool MeetingHtml::writeAndOpen(const QString& path, const QStringList& lines)
{
    QString error;
    if (!TextFileWriter::write(path, lines, report::TextEncoding::Windows1252, report::LineEnding::CrLf, &error)) {
        // When the writer leaves the message empty, a generic message for the path is shown
        // instead.
        ui::dialogs().error(error.isEmpty() ? TextFileWriter::writeError(path) : error);
        return false;
    }
    os::shell().openPath(path); // no program for the file: written all the same, nothing said
    return true;
}

} // namespace meetings
