/*
 * Builds the report definitions for one meeting's attendance lists and lays them out over the
 * meeting's participants. The four builders (manual control sheet, present list, general list with
 * P/J/A counts, and the listing grouped by congregation) only describe columns, groups and bands
 * from MeetingReportData, the header and the printing time. layout() then picks and orders the
 * participants, turns each into a row whose fields follow Fields, and hands the rows to the
 * listing. Column field names in the builders, mark() and the general counters must match Fields,
 * so the two change together.
 */
#include "MeetingReports.h"

#include "MeetingReportData.h"
#include "MeetingStore.h"
#include "platform/report/Listing.h"
#include "platform/report/RowSource.h"

#include <algorithm>

namespace meetings {

namespace {

using report::Align;
using report::ListingColumn;
using Count = report::Aggregate::Function;

// Field names of the in-memory rows. layout() appends each row's values in exactly this order, and
// the columns, mark() and the general report's counters read them by these names, so adding a
// field means adding its value at the same position there.
const QStringList Fields{QStringLiteral("Cod"),    QStringLiteral("Nome"),     QStringLiteral("Ministerio"),
                         QStringLiteral("Igreja"), QStringLiteral("CdIgreja"), QStringLiteral("CdControle"),
                         QStringLiteral("Obs")};

// Shared setup of manualControl, present and general: A4 paper, the date and time line as the only
// subtitle, the given header and printing time. byCongregation sets these itself because it uses
// three different subtitles.
report::Listing base(const QString& caption, const QString& title, const MeetingReportData& d,
                     const MeetingReports::Header& header, const QDateTime& now)
{
    report::Listing l;
    l.caption = caption;
    l.title = title;
    l.subtitles = {MeetingReports::periodLine(d)};
    l.page.paper = QPageSize::A4;
    l.printedAt = now;
    l.header = header;
    return l;
}

// An "X" under the column of the participant's code, so a count of the column is the count of that code.
ListingColumn mark(const QString& caption, int code)
{
    // The code is captured by value, so each of the three mark columns keeps its own presence
    // code; a row with any other CdControle gets an empty cell.
    return ListingColumn::computed(
               caption,
               [code](const report::RowContext& r) {
                   return r.value(QStringLiteral("CdControle")).toInt() == code ? QStringLiteral("X") : QString();
               },
               20, Align::Center)
        .withTotal(Count::Count);
}

// Hours and minutes in 24-hour form, as in "19:30"; an unset time prints as empty text.
QString timeText(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

QString MeetingReports::titleLine(const MeetingReportData& d)
{
    return QStringLiteral("Lista de Presença - Tema: ") + d.theme + QStringLiteral(" - Objetivo: ") + d.objetivo;
}

// Used as the subtitle of the first three listings, in the form "Data: dd/MM/yyyy - Horário: HH:mm
// às HH:mm".
QString MeetingReports::periodLine(const MeetingReportData& d)
{
    return QStringLiteral("Data: ") + d.date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - Horário: ") +
           timeText(d.start) + QStringLiteral(" às ") + timeText(d.end);
}

// A sheet filled in by hand: every row prints the same empty P, J and A boxes whatever its stored
// control, and the count on Nome is the listing's only total, so it gives the number of rows laid
// out.
report::Listing MeetingReports::manualControl(const MeetingReportData& d, const Header& header, const QDateTime& now)
{
    report::Listing l = base(QStringLiteral("Reunião Eclesiástica - Controle Manual"), titleLine(d), d, header, now);
    l.columns = {ListingColumn::computed(
                     QStringLiteral("Controle"),
                     [](const report::RowContext&) { return QStringLiteral("(   ) P  (   ) J   (  ) A"); }, 42),
                 ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")).withTotal(Count::Count),
                 ListingColumn(QStringLiteral("Ministerio"), 42, QStringLiteral("Ministério")),
                 ListingColumn(QStringLiteral("Igreja"), 42, QStringLiteral("Igreja"))};
    l.summary = QStringLiteral("Registros:");
    return l;
}

// No presence column here, so the listing shows whatever rows it is laid out over; keeping only
// present members is done by passing onlyPresence to layout().
report::Listing MeetingReports::present(const MeetingReportData& d, const Header& header, const QDateTime& now)
{
    report::Listing l =
        base(QStringLiteral("Reunião Eclesiástica - Lista de Presença"),
             QStringLiteral("Membros Presentes - Tema: ") + d.theme + QStringLiteral(" - Objetivo: ") + d.objetivo, d,
             header, now);
    l.columns = {ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")).withTotal(Count::Count),
                 ListingColumn(QStringLiteral("Ministerio"), 50, QStringLiteral("Ministério")),
                 ListingColumn(QStringLiteral("Igreja"), 50, QStringLiteral("Igreja"))};
    l.summary = QStringLiteral("Registros:");
    return l;
}

report::Listing MeetingReports::general(const MeetingReportData& d, const Header& header, const QDateTime& now)
{
    report::Listing l = base(QStringLiteral("Reunião Eclesiástica - Lista de Presença"), titleLine(d), d, header, now);
    // Maps the stored control code to a bracketed letter; any other value, such as 0, leaves the
    // cell blank.
    const auto code = [](const report::RowContext& r) {
        switch (r.value(QStringLiteral("CdControle")).toInt()) {
        case Present:
            return QStringLiteral("( P )");
        case Justified:
            return QStringLiteral("( J )");
        case Absent:
            return QStringLiteral("( A )");
        default:
            return QString();
        }
    };
    l.columns = {ListingColumn::computed(QStringLiteral("Ctr"), code, 12, Align::Center),
                 ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")).withTotal(Count::Count),
                 ListingColumn(QStringLiteral("Ministerio"), 36, QStringLiteral("Ministério")),
                 ListingColumn(QStringLiteral("Igreja"), 36, QStringLiteral("Igreja")),
                 ListingColumn(QStringLiteral("Obs"), 36, QStringLiteral("Observação"))};
    l.summary = QStringLiteral("Registros:");
    // The line under the count: "P = n  J = n  A = n", each counted by the engine over the rows of its code.
    report::Band line;
    line.type = report::Band::Type::Summary;
    line.height = 6;
    double x = 0;
    // Each pair puts a 10-wide label and then a 14-wide total, and x moves by 26, so the labels
    // start at 0, 26 and 52 and the totals at 10, 36 and 62, leaving 2 units between pieces.
    for (const auto& [letter, value] : {std::pair{QStringLiteral("P = "), int(Present)},
                                        {QStringLiteral("  J = "), int(Justified)},
                                        {QStringLiteral("  A = "), int(Absent)}}) {
        line.add(report::Element::label(QRectF(x, 0.5, 10, 5), letter));
        // Report scope makes each counter run over the whole listing rather than a group.
        report::Element total = report::Element::total(QRectF(x + 10, 0.5, 14, 5), Count::Count, QString(),
                                                       report::Aggregate::Scope::Report);
        // Yields 1 only for rows with this pair's code and a null value otherwise, so each Count
        // total covers only that code's rows; value is captured by value so the three totals stay
        // distinct.
        total.aggregate.value = [value](const report::RowContext& r) {
            return r.value(QStringLiteral("CdControle")).toInt() == value ? QVariant(1) : QVariant();
        };
        line.add(total);
        x += 26;
    }
    l.bands.append(line);
    return l;
}

// Sets its own page setup instead of base(): the printing time, a line with the meeting code and
// schedule, and the theme line. Rows are grouped by CdIgreja with the congregation name as the
// group header and a footer with the mark columns' counts; layout() sorts rows by congregation
// only when its byCongregation flag is true, so this listing is laid out with that flag set to
// keep each congregation's rows together.
report::Listing MeetingReports::byCongregation(const MeetingReportData& d, const Header& header, const QDateTime& now,
                                               bool pagePerCongregation)
{
    report::Listing l;
    l.caption = QStringLiteral("Relatório Geral por Igreja");
    l.title = QStringLiteral("Relatório Geral por Igreja");
    l.subtitles = {QStringLiteral("Data: ") + now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                   QStringLiteral("Cod.: %1   Data: %2   Hora Ini: %3   Hora Fim: %4")
                       .arg(QStringLiteral("%1").arg(d.cod, 4, 10, QLatin1Char('0')),
                            d.date.toString(QStringLiteral("dd/MM/yyyy")), timeText(d.start), timeText(d.end)),
                   QStringLiteral("Tema: ") + d.theme + QStringLiteral("   Objetivo: ") + d.objetivo};
    l.page.paper = QPageSize::A4;
    l.printedAt = now;
    l.header = header;
    report::ListingGroup group(QStringLiteral("CdIgreja"));
    group.header = [](const report::RowContext& r) { return r.value(QStringLiteral("Igreja")).toString(); };
    group.captionsBelow = true;
    group.footer = true;
    group.footerCaption = QStringLiteral("T O T A L :");
    // With pagePerCongregation each congregation group begins on a new page.
    group.startNewPage = pagePerCongregation;
    l.groups = {group};
    l.columns = {ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")),
                 mark(QStringLiteral("Presente"), Present), mark(QStringLiteral("Ausente"), Absent),
                 mark(QStringLiteral("Justificado"), Justified),
                 ListingColumn(QStringLiteral("Ministerio"), 45, QStringLiteral("Ministério"))};
    return l;
}

// A filter value of 0 means any, so layout(l, d) keeps every participant, while onlyPresence =
// Present keeps just the rows whose presence equals it, and both filters can combine.
report::RenderedDocument MeetingReports::layout(const report::Listing& listing, const MeetingReportData& d,
                                                int onlyPresence, int onlyCongregation, bool byCongregation)
{
    QVector<MeetingReportData::Participant> rows;
    for (const MeetingReportData::Participant& p : d.participants)
        if ((onlyPresence == 0 || p.presence == onlyPresence) &&
            (onlyCongregation == 0 || p.congregation == onlyCongregation))
            rows.append(p);
    // stable_sort keeps list order inside each congregation; a plain sort could reorder members of
    // the same congregation.
    if (byCongregation)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.congregation < b.congregation; });
    QVector<QVariantList> values;
    values.reserve(rows.size());
    for (const MeetingReportData::Participant& p : rows)
        values.append({p.cod, p.name, p.ministryName, p.congregationName, p.congregation, p.presence, p.obs});
    return listing.layout(report::MemoryRowSource(Fields, values));
}

} // namespace meetings
