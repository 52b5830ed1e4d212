/*
 * Builds the church block that opens report page headers. church() reads the profile row into a
 * ChurchInfo, and congregation() assembles a congregation's names through three lookups.
 * addChurch, addCongregation and addLines append label elements to a band from a given top offset,
 * grow the band and return the height they used. add stacks the church and congregation blocks,
 * and listingHeader wraps add in a callback that holds copies of the texts.
 */
#include "ChurchHeader.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace datastore {

using report::Band;
using report::Element;
using report::ImageFit;
using report::ReportFont;

namespace {

// mm from the band's corner (the page's left margin). 190 mm is the width between 10 mm margins on A4 portrait
// (Letter leaves a little more).
constexpr double Width = 190.0;
// The logo frame is 20 mm square, so the text column starts 23 mm from the left, 3 mm past the
// logo.
constexpr double LogoSize = 20.0; // square frame, the logo stretched into it
constexpr double TextLeft = LogoSize + 3.0;
constexpr double NameHeight = 6.0;
constexpr double LineHeight = 4.5;
// The name takes 6 mm and the three lines under it take 13.5 mm, 19.5 mm in all. The logo takes 20
// mm, so 22 mm leaves 2 mm below the taller of the two.
constexpr double ChurchHeight = 22.0; // the logo frame and the four lines, with room below
constexpr double CaptionWidth = 18.0;
constexpr double CongregationGap = 1.0; // above the block
constexpr double NameSize = 12.0;
constexpr double TextSize = 9.0;

ReportFont font(double size, bool bold = false)
{
    ReportFont f;
    f.family = QStringLiteral("Arial");
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// Trims each part and drops blank ones so no separator is left dangling: "Centro", "", "SP" gives
// "Centro - SP".
QString joined(const QStringList& parts)
{
    QStringList present;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            present.append(p.trimmed());
    return present.join(QStringLiteral(" - "));
}

// Only ever raises the height, so blocks added one after another each keep the band tall enough
// for everything so far.
void grow(Band& band, double bottom)
{
    band.height = std::max(band.height, bottom);
}

} // namespace

ChurchInfo ChurchHeader::church(db::Database& db)
{
    db::Table profile(db, QStringLiteral("TbIgr"));
    profile.setReadOnly(true);
    profile.open(); // the layer checks the table password here
    ChurchInfo info;
    // An empty profile gives empty texts and a null logo.
    if (!profile.isEmpty()) {
        profile.first();
        info.igreja = profile.asString(QStringLiteral("Igreja"));
        info.endereco = profile.asString(QStringLiteral("Endereco"));
        info.bairro = profile.asString(QStringLiteral("Bairro"));
        info.cidade = profile.asString(QStringLiteral("Cidade"));
        info.uf = profile.asString(QStringLiteral("Uf"));
        info.cep = profile.asString(QStringLiteral("Cep"));
        const QByteArray logo = profile.value(QStringLiteral("Logotipo")).toByteArray();
        // Bytes that QImage cannot decode give a null image, and addChurch then adds no picture.
        if (!logo.isEmpty())
            info.logo = QImage::fromData(logo);
    }
    profile.close();
    return info;
}

CongregationInfo ChurchHeader::congregation(db::Database& db, int reg2)
{
    // Reads one field of the congregation row whose Reg2 is reg2.
    const auto field = [&db, reg2](const char* name) {
        return db.lookup(QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), reg2, QString::fromLatin1(name));
    };
    CongregationInfo info;
    info.igreja = field("Igreja").toString();
    const QVariant campo = field("CdCampo");
    // A null field code skips the second lookup and leaves the district empty. The pastor below is
    // handled the same way.
    if (!campo.isNull())
        info.distrito =
            db.lookup(QStringLiteral("TbCampo"), QStringLiteral("CodCampo"), campo, QStringLiteral("Campo")).toString();
    const QVariant pastor = field("CdPastor");
    if (!pastor.isNull())
        info.pastor =
            db.lookup(QStringLiteral("TbCad"), QStringLiteral("Registro"), pastor, QStringLiteral("Nome")).toString();
    return info;
}

CongregationInfo ChurchHeader::allCongregations()
{
    // No pastor applies to all congregations, so that line stays empty.
    return {QStringLiteral("Todas Igrejas"), QStringLiteral("Todos Distritos"), QString()};
}

double ChurchHeader::addChurch(Band& band, const ChurchInfo& church, double top)
{
    if (!church.logo.isNull())
        band.add(Element::picture(QRectF(0, top, LogoSize, LogoSize), church.logo, ImageFit::Stretch));

    const double width = Width - TextLeft;
    double y = top;
    band.add(Element::label(QRectF(TextLeft, y, width, NameHeight), church.igreja, font(NameSize, true)));
    y += NameHeight;
    const QStringList lines{church.endereco, joined({church.bairro, church.cidade, church.uf}), church.cep};
    for (const QString& line : lines) {
        band.add(Element::label(QRectF(TextLeft, y, width, LineHeight), line, font(TextSize)));
        y += LineHeight;
    }
    // The band grows to a fixed 22 mm and that height is returned whether or not there is a logo,
    // so the block below always starts at the same place.
    grow(band, top + ChurchHeight);
    return ChurchHeight;
}

double ChurchHeader::addCongregation(Band& band, const CongregationInfo& congregation, double top)
{
    return addLines(band,
                    {{QStringLiteral("Igreja:"), congregation.igreja},
                     {QStringLiteral("Distrito:"), congregation.distrito},
                     {QStringLiteral("Pastor:"), congregation.pastor}},
                    top);
}

double ChurchHeader::addLines(Band& band, const QList<std::pair<QString, QString>>& lines, double top)
{
    // Three lines starting at top 22 end at 22 + 1 + 3 × 4.5 = 36.5, so the block returns 14.5 mm.
    double y = top + CongregationGap;
    for (const auto& [caption, value] : lines) {
        band.add(Element::label(QRectF(0, y, CaptionWidth, LineHeight), caption, font(TextSize, true)));
        band.add(Element::label(QRectF(CaptionWidth, y, Width - CaptionWidth, LineHeight), value, font(TextSize)));
        y += LineHeight;
    }
    grow(band, y);
    return y - top;
}

double ChurchHeader::add(Band& band, const ChurchInfo& church, const std::optional<CongregationInfo>& congregation)
{
    // The church block always starts at 0 and returns 22 mm, so the congregation block starts at
    // 22 mm. With a congregation, add returns 36.5 mm.
    double used = addChurch(band, church, 0);
    if (congregation)
        used += addCongregation(band, *congregation, used);
    return used;
}

report::Listing::Header ChurchHeader::listingHeader(db::Database& db,
                                                    const std::optional<CongregationInfo>& congregation)
{
    return listingHeader(church(db), congregation);
}

report::Listing::Header ChurchHeader::listingHeader(const ChurchInfo& church,
                                                    const std::optional<CongregationInfo>& congregation)
{
    // The lambda holds copies of church and congregation, so it remains valid after the caller's
    // arguments are gone. Each call adds the same block, built from the profile as it was when the
    // header was made.
    return [church, congregation](report::Band& band) { return add(band, church, congregation); };
}

} // namespace datastore
