/*
 * Builds the page header and footer that frame the member lists. The header draws the church and
 * congregation block and then the frame's caption lines. The footer puts the record count, print
 * time and page number under one rule.
 */
#include "MemberListFrame.h"

namespace community {

report::Listing::Header MemberListFrame::header(const datastore::ChurchInfo& church,
                                                const datastore::CongregationInfo& congregation) const
{
    // The init-capture copies lines, so the header keeps the captions the frame had when header
    // was called. It returns the total height: the church block's height plus the caption lines
    // drawn from that offset.
    return [church, congregation, lines = lines](report::Band& band) {
        double used = datastore::ChurchHeader::add(band, church, congregation);
        used += datastore::ChurchHeader::addLines(band, lines, used);
        return used;
    };
}

// The three fields divide the width: the count sits in the left 60, the date is centred in 70
// around width / 2, and the page number is right-aligned in the last 50. At width 190 the date
// spans 60 to 130 and the page number 140 to 190.
report::Band MemberListFrame::footer(double width) const
{
    using report::Element;
    using report::SystemField;
    report::ReportFont font;
    font.pointSize = 9;
    report::Band band;
    band.type = report::Band::Type::PageFooter;
    band.height = 7;
    band.add(Element::line(QPointF(0, 0.5), QPointF(width, 0.5)));
    band.add(Element::sys(QRectF(0, 1.5, 60, 5), SystemField::RecordCount, records, font));
    band.add(
        Element::sys(QRectF(width / 2 - 35, 1.5, 70, 5), SystemField::DateTime, date, font, report::Align::Center));
    band.add(Element::sys(QRectF(width - 50, 1.5, 50, 5), SystemField::PageNumber, page, font, report::Align::Right));
    return band;
}

} // namespace community
