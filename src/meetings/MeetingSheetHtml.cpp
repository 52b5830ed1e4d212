// "Lista Geral Cadastrados": a sheet saved as a web page, so a spreadsheet program opens it as a sheet.
#include "MeetingHtml.h"
#include "MeetingReportData.h"
#include "MeetingStore.h"
#include "platform/report/TextFileWriter.h"

namespace meetings {

namespace {

// Escapes text with the same code page the head's meta tag declares, so theme, objective and names
// cannot break the markup or come out in another encoding.
QString esc(const QString& text)
{
    return report::TextFileWriter::htmlEscape(text, report::TextEncoding::Windows1252);
}

// One class rule for the style block: 7pt Arial, the given alignment, then the borders text placed
// as is before the closing brace, so borders must be complete declarations each ending in ";\n",
// as head() builds them.
QString cellClass(const char* name, const char* align, const char* borders)
{
    return QStringLiteral(".%1\n"
                          "\t{mso-style-parent:style0;\n"
                          "\tfont-size:7.0pt;\n"
                          "\tfont-family:Arial, sans-serif;\n"
                          "\tmso-font-charset:0;\n"
                          "\ttext-align:%2;\n"
                          "%3}")
        .arg(QString::fromLatin1(name), QString::fromLatin1(align), QString::fromLatin1(borders));
}

// The whole document start as one text: namespaces, charset, the style block with the default and
// cell classes, and the workbook settings inside a conditional comment that ordinary browsers
// treat as a comment. registered() puts it as the first element of its list.
QString head()
{
    const QString top = QStringLiteral("\tborder-top:.5pt solid windowtext;\n");
    const QString right = QStringLiteral("\tborder-right:.5pt solid windowtext;\n");
    const QString bottom = QStringLiteral("\tborder-bottom:.5pt solid windowtext;\n");
    const QString left = QStringLiteral("\tborder-left:.5pt solid windowtext;\n");
    const QString noTop = QStringLiteral("\tborder-top:none;\n");
    const QString noRight = QStringLiteral("\tborder-right:none;\n");
    const QString noLeft = QStringLiteral("\tborder-left:none;\n");
    // Turns the borders text into the const char* cellClass takes; the temporary byte array lives
    // until the end of the full expression, so it is still valid during the cellClass call.
    const auto cls = [](const char* name, const char* align, const QString& borders) {
        return cellClass(name, align, borders.toLatin1().constData());
    };
    QStringList h;
    h << QStringLiteral("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"")
      << QStringLiteral("xmlns:x=\"urn:schemas-microsoft-com:office:excel\"")
      << QStringLiteral("xmlns=\"http://www.w3.org/TR/REC-html40\">") << QString() << QStringLiteral("<head>")
      << QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">")
      << QStringLiteral("<meta name=ProgId content=Excel.Sheet>")
      << QStringLiteral("<meta name=Generator content=\"Microsoft Excel 9\">") << QStringLiteral("<style>")
      << QStringLiteral("<!--table") << QStringLiteral("\t{mso-displayed-decimal-separator:\"\\,\";")
      << QStringLiteral("\tmso-displayed-thousand-separator:\"\\.\";}") << QStringLiteral("@page")
      << QStringLiteral("\t{margin:.98in .2in .98in .2in;") << QStringLiteral("\tmso-header-margin:.51in;")
      << QStringLiteral("\tmso-footer-margin:.51in;") << QStringLiteral("\tmso-page-orientation:landscape;}")
      << QStringLiteral("tr\n\t{mso-height-source:auto;}") << QStringLiteral("col\n\t{mso-width-source:auto;}")
      << QStringLiteral("br\n\t{mso-data-placement:same-cell;\n\t}");
    // Declarations the td rule ends with; style0 spells the same ones out inline with a few extra
    // entries.
    const QString defaults = QStringLiteral("\tmso-number-format:General;\n"
                                            "\ttext-align:general;\n"
                                            "\tvertical-align:bottom;\n"
                                            "\twhite-space:nowrap;\n"
                                            "\tmso-rotate:0;\n"
                                            "\tcolor:windowtext;\n"
                                            "\tfont-size:10.0pt;\n"
                                            "\tfont-weight:400;\n"
                                            "\tfont-style:normal;\n"
                                            "\ttext-decoration:none;\n"
                                            "\tfont-family:Arial;\n"
                                            "\tmso-generic-font-family:auto;\n"
                                            "\tmso-font-charset:0;\n"
                                            "\tborder:none;\n"
                                            "\tmso-protection:locked visible;");
    // Classes used by registered(): xl24 is the Igreja heading cell with all four borders, xl25
    // the congregation column without a top border so rows join, xl26 the centred C/P/J/A letters,
    // xl27 the right-aligned counts and xl28 the ministry headings.
    h << QStringLiteral(".style0\n\t{mso-number-format:General;\n\ttext-align:general;\n\tvertical-align:bottom;\n"
                        "\twhite-space:nowrap;\n\tmso-rotate:0;\n\tmso-background-source:auto;\n"
                        "\tmso-pattern:auto;\n\tcolor:windowtext;\n\tfont-size:10.0pt;\n\tfont-weight:400;\n"
                        "\tfont-style:normal;\n\ttext-decoration:none;\n\tfont-family:Arial;\n"
                        "\tmso-generic-font-family:auto;\n\tmso-font-charset:0;\n\tborder:none;\n"
                        "\tmso-protection:locked visible;\n\tmso-style-name:Normal;\n\tmso-style-id:0;}")
      << QStringLiteral("td\n\t{mso-style-parent:style0;\n\tpadding-top:1px;\n\tpadding-right:1px;\n"
                        "\tpadding-left:1px;\n\tmso-ignore:padding;\n") +
             defaults + QStringLiteral("}")
      << cls("xl24", "general", top + right + bottom + left) << cls("xl25", "general", noTop + right + bottom + left)
      << cls("xl26", "center", noTop + right + bottom + noLeft) << cls("xl27", "right", noTop + right + bottom + noLeft)
      << cls("xl28", "center", top + noRight + bottom + left) << cls("xl29", "center", top + noRight + bottom + noLeft)
      << cls("xl30", "center", top + right + bottom + noLeft) << QStringLiteral("-->") << QStringLiteral("</style>")
      << QStringLiteral("<!--[if gte mso 9]><xml>") << QStringLiteral(" <x:ExcelWorkbook>")
      << QStringLiteral("  <x:ExcelWorksheets>");
    // Three worksheets are declared; only Plan1 gets the print settings, the selected mark and the
    // pane, and none of the three is protected.
    for (const char* sheet : {"Plan1", "Plan2", "Plan3"}) {
        h << QStringLiteral("   <x:ExcelWorksheet>")
          << QStringLiteral("    <x:Name>%1</x:Name>").arg(QLatin1String(sheet))
          << QStringLiteral("    <x:WorksheetOptions>");
        if (QLatin1String(sheet) == QLatin1String("Plan1"))
            h << QStringLiteral("     <x:Print>") << QStringLiteral("      <x:ValidPrinterInfo/>")
              << QStringLiteral("      <x:PaperSizeIndex>9</x:PaperSizeIndex>")
              << QStringLiteral("      <x:Scale>95</x:Scale>")
              << QStringLiteral("      <x:HorizontalResolution>300</x:HorizontalResolution>")
              << QStringLiteral("      <x:VerticalResolution>300</x:VerticalResolution>")
              << QStringLiteral("      <x:NumberofCopies>0</x:NumberofCopies>") << QStringLiteral("     </x:Print>")
              << QStringLiteral("     <x:Selected/>") << QStringLiteral("     <x:Panes>")
              << QStringLiteral("      <x:Pane>") << QStringLiteral("       <x:Number>3</x:Number>")
              << QStringLiteral("       <x:ActiveRow>3</x:ActiveRow>") << QStringLiteral("      </x:Pane>")
              << QStringLiteral("     </x:Panes>");
        h << QStringLiteral("     <x:ProtectContents>False</x:ProtectContents>")
          << QStringLiteral("     <x:ProtectObjects>False</x:ProtectObjects>")
          << QStringLiteral("     <x:ProtectScenarios>False</x:ProtectScenarios>")
          << QStringLiteral("    </x:WorksheetOptions>") << QStringLiteral("   </x:ExcelWorksheet>");
    }
    // Workbook window size and position, then the end of the conditional settings and the page
    // title.
    h << QStringLiteral("  </x:ExcelWorksheets>") << QStringLiteral("  <x:WindowHeight>6030</x:WindowHeight>")
      << QStringLiteral("  <x:WindowWidth>11340</x:WindowWidth>")
      << QStringLiteral("  <x:WindowTopX>360</x:WindowTopX>") << QStringLiteral("  <x:WindowTopY>60</x:WindowTopY>")
      << QStringLiteral("  <x:ProtectStructure>False</x:ProtectStructure>")
      << QStringLiteral("  <x:ProtectWindows>False</x:ProtectWindows>") << QStringLiteral(" </x:ExcelWorkbook>")
      << QStringLiteral("</xml><![endif]-->") << QString() << QStringLiteral("<body link=blue vlink=purple>")
      << QString() << QStringLiteral(" <title>Relatório de Reunião</title> ") << QStringLiteral("</head>")
      << QStringLiteral("<body link=blue vlink=purple>");
    // Lines are joined with newlines into one element.
    return h.join(u'\n');
}

} // namespace

// Returns the page as lines in order: the head, a banner with the printing time, a table with
// code, theme, date and objective, then a grid with one row per congregation and four columns per
// ministry (C registered, P present, J justified, A absent), a blank row, a TOTAL row, and a
// footnote naming each ministry.
QStringList MeetingHtml::registered(const MeetingReportData& d, const QDateTime& now)
{
    // Read once so the heading row, the letter row, each count row and the footnote all walk the
    // same ascending ministry list and their columns line up; a ministry no participant holds gets
    // no columns.
    const QVector<int> ministries = d.participantMinistries();
    QStringList out{head()};
    out << QStringLiteral("<Center><font size=4>Igreja Evangélica Lumarel</font></Center>")
        << QStringLiteral("<Center>Ministério do Tarvel - Orvana - QN</Center>") << QStringLiteral("<hr>")
        << QStringLiteral("<Center>Relatório Geral de Obreiros por Igreja - Cadastrados - Presentes - Justificados - "
                          "Ausentes</Center>")
        << QStringLiteral("<hr><font size=2>")
        << QStringLiteral("<div align=right>") + now.date().toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(" - ") + now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("</div>");
    const QString font = QStringLiteral("  <td><font size=2><b>");
    out << QStringLiteral("<Table border=1 cellpadding=2 WIDTH=\"100%\" bordercolor=\"#000000\" "
                          "style=\"border-collapse:collapse\">")
        << QStringLiteral("<tr>")
        << font + QStringLiteral("Cod.:</b> ") + QString::number(d.cod) + QStringLiteral("</td>")
        << font + QStringLiteral("Tema:</b> ") + esc(d.theme) + QStringLiteral("</td>") << QStringLiteral("</tr>")
        << QStringLiteral("<tr>")
        << font + QStringLiteral("Data:</b> ") + d.date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("</td>")
        << font + QStringLiteral("Objetivo da Reunião:</b> ") + esc(d.objetivo) + QStringLiteral("</Font></td>")
        << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("<br>");
    // Column widths: one 108-wide column for the congregation, then 48 columns of 20, enough set
    // width for 12 ministries at four columns each.
    out << QStringLiteral("<table x:str border=0 cellpadding=0 cellspacing=0 width=1068 style='border-collapse:\n"
                          " collapse;table-layout:fixed;width:801pt'>\n"
                          " <col width=108 style='mso-width-source:userset;mso-width-alt:3949;width:81pt'>\n"
                          " <col width=20 span=48 style='mso-width-source:userset;mso-width-alt:731;\n"
                          " width:15pt'>\n"
                          " <tr height=17 style='height:12.75pt'>\n"
                          "  <td height=17 class=xl24 width=108 style='height:12.75pt;width:81pt'>Igreja</td>");
    // Each heading spans four columns to sit over its C/P/J/A letters; the name is cut to 7
    // characters before escaping so an entity is never split, e.g. "Presbítero" shows as
    // "Presbít".
    for (int m : ministries)
        out << QStringLiteral("<td colspan=4 class=xl28 width=80 style=\"border-right:.5pt solid black; "
                              "border-left:none;width:60pt\">") +
                   QString::number(m) + QStringLiteral(" - ") + esc(d.ministryName(m).left(7)) +
                   QStringLiteral("</td>");
    out << QStringLiteral("</tr>") << QStringLiteral("<tr height=17 style=\"height:12.75pt\">")
        << QStringLiteral("<td height=17 class=xl25 style=\"height:12.75pt\">&nbsp;</td>");
    // Four letters per ministry, in the same order counts() writes its four numbers.
    for (int i = 0; i < ministries.size(); ++i)
        for (const char* letter : {"C", "P", "J", "A"})
            out << QStringLiteral("<td class=xl26>%1</td>").arg(QLatin1String(letter));
    out << QStringLiteral("</tr>");
    const QString rowStart = QStringLiteral("<tr height=17 style=height:12.75pt>");
    // For each ministry writes four cells: measure 0 counts every participant of that congregation
    // and ministry (C), then the Present, Justified and Absent counts; congregation 0 counts all
    // congregations, which the TOTAL row uses. x:num marks the cell as a number for the
    // spreadsheet.
    const auto counts = [&](int congregation) {
        for (int m : ministries)
            for (int measure : {0, int(Present), int(Justified), int(Absent)})
                out << QStringLiteral("<td class=xl27 x:num>") + QString::number(d.count(measure, congregation, m)) +
                           QStringLiteral("</td>");
    };
    // One row per distinct participant congregation, ascending, named through congregationName().
    for (int c : d.congregations()) {
        out << rowStart
            << QStringLiteral("<td height=17 class=xl25 style=height:12.75pt>") + esc(d.congregationName(c)) +
                   QStringLiteral("</td>");
        counts(c);
        out << QStringLiteral("</tr>");
    }
    // Spacer row with four empty number cells per ministry, so the grid keeps its width above the
    // total.
    out << rowStart << QStringLiteral("<td height=17 class=xl25 style=height:12.75pt></td>");
    for (int i = 0; i < ministries.size() * 4; ++i)
        out << QStringLiteral("<td class=xl27 x:num></td>");
    out << QStringLiteral("</tr>");
    // Same four counts per ministry as each congregation row, but over all congregations.
    out << rowStart << QStringLiteral("<td height=17 class=xl25 style=height:12.75pt>TOTAL</td>");
    counts(0);
    out << QStringLiteral("</tr>");
    out << QStringLiteral("</Table>") << QStringLiteral("<br>") << QStringLiteral("<font face=\"arial\" size=\"1\">");
    // The footnote gives the full, uncut names behind the codes in the heading.
    for (int m : ministries)
        out << QStringLiteral("(") + QString::number(m) + QStringLiteral("=") + esc(d.ministryName(m)) +
                   QStringLiteral(") ");
    out << QStringLiteral("<br>") << QStringLiteral("C: Cadastrado / P: Presente / J: Justificado / A:Ausente")
        << QStringLiteral("</tr>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

} // namespace meetings
