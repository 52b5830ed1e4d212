/*
 * Draws the church heading shared by the letters: an optional logo on the left, with three lines
 * to its right giving the church's name, its address and neighbourhood, and its city, state and
 * CEP. The band then grows to fit. letterPage gives the letters' A4 page with 25 mm side margins.
 * joined trims each part and drops blank ones, so no empty separator is left.
 */
#include "LetterHeading.h"

namespace letters {

namespace {

constexpr double LogoSize = 15.9; // mm, the 60 pixels of the screen's letters

report::ReportFont font(double size)
{
    report::ReportFont f;
    f.pointSize = size;
    return f;
}

QString joined(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept.append(p.trimmed());
    return kept.join(separator);
}

} // namespace

double LetterHeading::add(report::Band& band, const datastore::ChurchInfo& church, double width, double top)
{
    double left = 0;
    // Without a logo the text starts at the left edge; with one it starts 15.9 + 3 = 18.9 mm in.
    if (!church.logo.isNull()) {
        band.add(
            report::Element::picture(QRectF(0, top, LogoSize, LogoSize), church.logo, report::ImageFit::Proportional));
        left = LogoSize + 3;
    }
    band.add(report::Element::label(QRectF(left, top + 1, width - left, 5.5), church.igreja, font(12)));
    band.add(report::Element::label(QRectF(left, top + 7, width - left, 3.8), sendTo(church), font(8)));
    band.add(report::Element::label(QRectF(left, top + 10.8, width - left, 3.8), cityLine(church), font(8)));
    // The third line ends at 10.8 + 3.8 = 14.6 mm, so the heading takes max(15.9, 14.6) + 2 = 17.9
    // mm whether or not there is a logo. The band's height is only ever raised here, never
    // lowered.
    const double height = std::max(LogoSize, 14.6) + 2;
    band.height = std::max(band.height, top + height);
    return height;
}

report::PageSetup LetterHeading::letterPage()
{
    report::PageSetup page;
    page.paper = QPageSize::A4;
    page.margins = QMarginsF(25, 20, 25, 20);
    return page;
}

QString LetterHeading::sendTo(const datastore::ChurchInfo& church)
{
    return joined({church.endereco, church.bairro}, QStringLiteral(" - "));
}

QString LetterHeading::cityLine(const datastore::ChurchInfo& church)
{
    const QString city = joined({church.cidade, church.uf}, QStringLiteral(" - "));
    // The CEP is added after two spaces only when it is not blank; otherwise the line is just the
    // city and state.
    return church.cep.trimmed().isEmpty() ? city : city + QStringLiteral("  CEP: ") + church.cep.trimmed();
}

} // namespace letters
