/*
 * Builds the common frame of the member reports: a Listing with the head church and an optional
 * caption/value block in its page header, and a custom page footer band. listing() reads the
 * church info once and captures it in the header callback. That callback returns the height it
 * used. congregationLines() supplies the usual block, and footer() builds the footer band.
 */
#include "MemberReport.h"

#include "datastore/ChurchHeader.h"

namespace reports {

using report::Band;
using report::Element;
using report::SystemField;

report::Listing MemberReport::listing(db::Database& db, const QString& title, QPageSize::PageSizeId paper,
                                      const Lines& block, const QDateTime& printedAt, const QString& pageCaption)
{
    report::Listing l;
    l.title = title;
    l.page.paper = paper;
    l.printedAt = printedAt;
    l.titleRule = true;
    const datastore::ChurchInfo church = datastore::ChurchHeader::church(db);
    // The lambda captures church and block by value, so it stays valid after this call returns and
    // the caller's block goes away.
    l.header = [church, block](Band& band) {
        // addChurch starts at offset 0 and returns the height it took; the block is placed at that
        // offset and its height added to the total.
        double used = datastore::ChurchHeader::addChurch(band, church, 0);
        if (!block.isEmpty())
            used += datastore::ChurchHeader::addLines(band, block, used);
        return used;
    };
    // The built-in footer is switched off; the band appended next serves as the page footer
    // instead.
    l.footer = false;
    l.bands.append(footer(l.width(), l.fontSize, pageCaption));
    return l;
}

MemberReport::Lines MemberReport::congregationLines(db::Database& db, int congregation, const QString& kindName)
{
    // A congregation of 0 or less gives an empty CongregationInfo, so Igreja, Distrito and Pastor
    // print blank while the kind's name still shows.
    const datastore::CongregationInfo info =
        congregation > 0 ? datastore::ChurchHeader::congregation(db, congregation) : datastore::CongregationInfo{};
    return {{QStringLiteral("Igreja:"), info.igreja},
            {QStringLiteral("Distrito:"), info.distrito},
            {QStringLiteral("Membro:"), kindName},
            {QStringLiteral("Pastor:"), info.pastor}};
}

Band MemberReport::footer(double width, double fontSize, const QString& pageCaption)
{
    report::ReportFont font;
    font.pointSize = fontSize;
    Band band;
    band.type = Band::Type::PageFooter;
    band.height = 8;
    // Positions are in the band's units from its left edge: a rule near the top, then the count at
    // the left, and the date in a 70-wide box starting 35 left of width/2, so it is centred. The
    // page number is right-aligned in the last 50.
    band.add(Element::line(QPointF(0, 0.5), QPointF(width, 0.5)));
    band.add(Element::sys(QRectF(0, 1.5, 60, 5), SystemField::RecordCount, QStringLiteral("Registros:  "), font));
    band.add(Element::sys(QRectF(width / 2 - 35, 1.5, 70, 5), SystemField::DateTime, QStringLiteral("Data:  "), font,
                          report::Align::Center));
    band.add(
        Element::sys(QRectF(width - 50, 1.5, 50, 5), SystemField::PageNumber, pageCaption, font, report::Align::Right));
    return band;
}

} // namespace reports
