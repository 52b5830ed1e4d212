// The "Relatório" drop-down of the meeting screen.
#include "MeetingHtml.h"
#include "MeetingReportData.h"
#include "MeetingReports.h"
#include "MeetingStore.h"
#include "TFPrintReuGerIgr.h"
#include "TFPrintReuMemIgr.h"
#include "TFReuniao.h"
#include "datastore/ChurchHeader.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/Listing.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

namespace meetings {

namespace {

using Builder = report::Listing (*)(const MeetingReportData&, const MeetingReports::Header&, const QDateTime&);

// Loads the meeting's report data and the church's listing header in one database action, has
// `build` turn them into a listing stamped with the clock's current time, and lays it out with
// `onlyPresence`. When the action fails no preview opens; otherwise the rendered document goes to
// a preview form.
void previewListing(forms::TDm& dm, QWidget* parent, int meeting, Builder build, int onlyPresence)
{
    report::RenderedDocument doc;
    if (!ui::runDbAction([&] {
            const MeetingReportData d = MeetingReportData::load(dm.database(), meeting);
            doc = MeetingReports::layout(
                build(d, datastore::ChurchHeader::listingHeader(dm.database()), os::clock().now()), d, onlyPresence);
        }))
        return;
    ui::Form::run(new report::ReportPreview(doc, parent));
}

} // namespace

// Reports are offered only for a chosen meeting that is not being edited and has at least one
// participant. Otherwise the secretary is told there is no data and the caller stops.
bool TFReuniao::reportHasData()
{
    if (hasMeeting() && !m_meetings.isEditing() && facts().participants > 0)
        return true;
    ui::dialogs().information(QStringLiteral("Não existe dados para o relatório!"));
    return false;
}

void TFReuniao::printManualControl()
{
    if (reportHasData())
        previewListing(m_dm, this, currentMeeting(), &MeetingReports::manualControl, 0);
}

void TFReuniao::printPresent()
{
    // The present-members listing passes Present as the layout's presence argument, where the
    // manual-control and general listings pass 0.
    if (reportHasData())
        previewListing(m_dm, this, currentMeeting(), &MeetingReports::present, Present);
}

void TFReuniao::printGeneral()
{
    if (reportHasData())
        previewListing(m_dm, this, currentMeeting(), &MeetingReports::general, 0);
}

// The by-congregation report opens its own form instead of going through previewListing.
void TFReuniao::printByCongregation()
{
    if (reportHasData())
        ui::Form::run(new TFPrintReuMemIgr(m_dm, currentMeeting(), this));
}

void TFReuniao::htmlByMinistry()
{
    if (!reportHasData())
        return;
    MeetingReportData d;
    // The HTML file is written and opened only when the data loaded; a failed load leaves nothing
    // written.
    if (ui::runDbAction([&] { d = MeetingReportData::load(m_dm.database(), currentMeeting()); }))
        MeetingHtml::writeAndOpen(MeetingHtml::byMinistryFile(), MeetingHtml::byMinistry(d, os::clock().now()));
}

void TFReuniao::htmlRegistered()
{
    if (!reportHasData())
        return;
    MeetingReportData d;
    if (ui::runDbAction([&] { d = MeetingReportData::load(m_dm.database(), currentMeeting()); }))
        MeetingHtml::writeAndOpen(MeetingHtml::registeredFile(), MeetingHtml::registered(d, os::clock().now()));
}

void TFReuniao::htmlByCongregation()
{
    if (reportHasData())
        ui::Form::run(new TFPrintReuGerIgr(m_dm, currentMeeting(), this));
}

} // namespace meetings
