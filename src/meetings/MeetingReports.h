#pragma once

#include "platform/report/Listing.h"
#include "platform/report/RenderedDocument.h"

#include <QDateTime>

namespace meetings {

struct MeetingReportData;

// The meeting's page reports (A4, Arial): the head-church header, titles built from the meeting, one line per
// participant in list order, and the counts through the report engine's aggregates.
class MeetingReports {
public:
    using Header = report::Listing::Header;

    static report::Listing manualControl(const MeetingReportData& d, const Header& header, const QDateTime& now);
    static report::Listing present(const MeetingReportData& d, const Header& header, const QDateTime& now);
    static report::Listing general(const MeetingReportData& d, const Header& header, const QDateTime& now);
    // "Lista por Igreja": the congregations ascending (layout() picks one), each with its marks and totals.
    static report::Listing byCongregation(const MeetingReportData& d, const Header& header, const QDateTime& now,
                                          bool pagePerCongregation);

    // The rows the reports read: only the present ones, or one congregation, when asked.
    static report::RenderedDocument layout(const report::Listing& listing, const MeetingReportData& d,
                                           int onlyPresence = 0, int onlyCongregation = 0, bool byCongregation = false);

    static QString titleLine(const MeetingReportData& d);  // "Lista de Presença - Tema: ... - Objetivo: ..."
    static QString periodLine(const MeetingReportData& d); // "Data: ... - Horário: ... às ..."
};

} // namespace meetings
