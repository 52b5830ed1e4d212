// Models 1 and 2: the secretary's own front and back pictures with the data over them.
#include "LayoutKit.h"
#include "LayoutModels.h"

namespace creden {

using namespace kit;

namespace {

// Each face is 97.9 × 58.2 mm. The back starts at 98.2, which leaves a 0.3 mm gap after the front.
constexpr double FaceW = 97.9;
constexpr double FaceH = 58.2;
constexpr double BackX = 98.2;

// Joins the congregation's neighbourhood, city and state with " - ", skipping empty parts. For
// example, an empty Bairr_o gives "City - UF" without a doubled separator.
QString place(const CredentialData& d)
{
    QStringList parts;
    for (const char* f : {"Bairr_o", "Cidad_e", "U_F"})
        if (!d.congregationText(f).isEmpty())
            parts << d.congregationText(f);
    return parts.join(QStringLiteral(" - "));
}

// The back both models share: the member's papers and the two signatures.
void addBack(report::Band& band, const CredentialData& d, const QColor& color)
{
    // Every back element is placed relative to x, so changing BackX moves the whole back together.
    const double x = BackX + 3;
    const auto cap = font(6, true, color);
    const auto val = font(7, false, color);
    band.add(text(x, 3, 10, 3.5, QStringLiteral("Nome:"), cap));
    band.add(field(x + 10, 3, 58, 3.5, QStringLiteral("Nome"), val));
    band.add(field(x + 70, 3, 22, 3.5, QStringLiteral("EstadoCivi_l"), val, Align::Right));
    band.add(text(x, 8, 12, 3.5, QStringLiteral("Natural:"), cap));
    band.add(field(x + 12, 8, 50, 3.5, QStringLiteral("Cid_Nasc"), val));
    band.add(text(x + 64, 8, 6, 3.5, QStringLiteral("UF:"), cap));
    band.add(field(x + 70, 8, 10, 3.5, QStringLiteral("UF_CidNasc"), val));
    band.add(text(x, 13, 13, 3.5, QStringLiteral("Filiação:"), cap));
    band.add(field(x + 13, 13, 78, 3.5, QStringLiteral("Pai"), val));
    band.add(field(x + 13, 17, 78, 3.5, QStringLiteral("Mae"), val));
    band.add(text(x, 22, 7, 3.5, QStringLiteral("CPF:"), cap));
    band.add(field(x + 7, 22, 36, 3.5, QStringLiteral("CPF"), val));
    band.add(text(x + 45, 22, 6, 3.5, QStringLiteral("RG:"), cap));
    band.add(field(x + 51, 22, 40, 3.5, QStringLiteral("RGI"), val));
    band.add(text(x, 27, 17, 3.5, QStringLiteral("Nascimento:"), cap));
    band.add(date(x + 17, 27, 26, 3.5, QStringLiteral("DataNascimento"), val));
    band.add(text(x + 45, 27, 13, 3.5, QStringLiteral("Batismo:"), cap));
    band.add(date(x + 58, 27, 26, 3.5, QStringLiteral("DataBatismo"), val));
    band.add(text(x, 32, 13, 3.5, QStringLiteral("Emissão:"), cap));
    band.add(text(x + 17, 32, 26, 3.5, d.issuedText(), val));
    band.add(text(x + 45, 32, 13, 3.5, QStringLiteral("Validade:"), cap));
    band.add(text(x + 58, 32, 26, 3.5, d.validity, val));
    // Two 40 mm signature lines: the pastor's block starts at x and the secretary's at x + 48.
    band.add(rule(x + 2, 44, x + 42, 44, color));
    band.add(rule(x + 50, 44, x + 90, 44, color));
    const auto sig = font(6, false, color);
    band.add(text(x, 45, 44, 3, d.churchText("Pastor"), sig, Align::Center));
    band.add(text(x, 48, 44, 3, d.churchText("FunPst"), sig, Align::Center));
    band.add(text(x, 51, 44, 3, d.churchText("FonePst"), sig, Align::Center));
    band.add(text(x + 48, 45, 44, 3, d.churchText("Secretario"), sig, Align::Center));
    // The secretary's role is a fixed caption, while the pastor's role comes from FunPst.
    band.add(text(x + 48, 48, 44, 3, QStringLiteral("1º Secretário(a)"), sig, Align::Center));
    band.add(text(x + 48, 51, 44, 3, d.churchText("FoneSecr"), sig, Align::Center));
}

void addPictures(report::Band& band, const CredentialData& d)
{
    // Both pictures span a full face, and each model adds them before any other element.
    band.add(picture(0, 0, FaceW, FaceH, d.front));
    band.add(picture(BackX, 0, FaceW, FaceH, d.back));
}

} // namespace

report::ReportDef modelOne(const CredentialData& d)
{
    // Margins are 15 mm top and bottom and 7 mm at the sides. The band is 66.1 mm high, so each
    // credential takes 66.1 − 58.2 = 7.9 mm more than a face.
    report::ReportDef def = page(QStringLiteral("Credenciais - Modelo 1"), 15, 15, 7, 7, 66.1);
    report::Band& band = def.bands.first();
    addPictures(band, d);
    // Model one colours text with fontColor and lines with frameColor, while model two prints in
    // black.
    const QColor ink = d.fontColor;
    const QColor line = d.frameColor;
    // With printFrame off, only the pictures' own lines remain around the data.
    if (d.printFrame) {
        band.add(frame(0, 0, FaceW, FaceH, line, 0.5));
        band.add(frame(BackX, 0, FaceW, FaceH, line, 0.5));
        // The horizontal rule separates the heading from the body. The vertical rule at 27.5 mm
        // separates the photo column from the data.
        band.add(rule(2, 21, FaceW - 2, 21, line, 0.4));
        band.add(rule(27.5, 22, 27.5, FaceH - 2, line, 0.4));
    }
    // px(60) makes the logo about 15.9 mm square.
    band.add(logo(2, 2, px(60), d));
    report::Element name = text(19, 1.5, 77, 8, d.churchText("Igreja"), font(8, true, ink), Align::Center);
    // Wrapping lets a long church name use the 8 mm height instead of being cut to one line.
    name.wordWrap = true;
    band.add(name);
    band.add(text(19, 9.5, 77, 3, d.churchText("Endereco"), font(7, false, ink), Align::Center));
    band.add(text(19, 12.5, 77, 3, place(d), font(7, false, ink), Align::Center));
    band.add(
        text(19, 15.5, 77, 3, QStringLiteral("CNPJ: ") + d.churchText("CNPJ"), font(7, false, ink), Align::Center));
    band.add(text(29, 22.5, 66, 4, d.typeText, font(9, true, ink), Align::Center));
    // Prints the six-digit Registro and the name on one line, for example "000042 - Name".
    band.add(computed(
        29, 28, 66, 4,
        [](const report::RowContext& r) { return registro(r) + QStringLiteral(" - ") + value(r, "Nome"); },
        font(8, true, ink)));
    band.add(field(29, 33, 66, 4, QStringLiteral("Ministerio"), font(8, false, ink)));
    // The photo sits under the horizontal rule, left of the vertical one.
    band.add(photo(2.5, 23, 23.8, 31.8));
    band.add(rule(40, 50, 90, 50, ink));
    band.add(text(40, 51, 50, 3, QStringLiteral("Assinatura"), font(6, false, ink), Align::Center));
    // The back takes the chosen font colour for both its text and its signature rules.
    addBack(band, d, ink);
    return def;
}

report::ReportDef modelTwo(const CredentialData& d)
{
    report::ReportDef def = page(QStringLiteral("Credenciais - Modelo 2"), 15, 15, 7, 7, 66.1);
    report::Band& band = def.bands.first();
    addPictures(band, d);
    // In model two the photo is at the top left, and the heading is shifted right to x 28 beside
    // it.
    band.add(photo(2.5, 2.5, 23.8, 31.8));
    report::Element name = text(28, 2, 67, 7, d.churchText("Igreja"), font(8, true), Align::Center);
    name.wordWrap = true;
    band.add(name);
    band.add(text(28, 9.5, 67, 3, d.churchText("Endereco"), font(7), Align::Center));
    band.add(text(28, 12.5, 67, 3, place(d), font(7), Align::Center));
    // Unlike model one, the CNPJ prints without the "CNPJ: " prefix.
    band.add(text(28, 15.5, 67, 3, d.churchText("CNPJ"), font(7), Align::Center));
    band.add(text(28, 20, 67, 4, d.typeText, font(9, true), Align::Center));
    const auto cap = font(6, true);
    const auto val = font(7);
    band.add(text(3, 37, 14, 3.5, QStringLiteral("Nome:"), cap));
    band.add(field(17, 37, 78, 3.5, QStringLiteral("Nome"), font(8, true)));
    band.add(text(3, 42, 17, 3.5, QStringLiteral("Nascimento:"), cap));
    band.add(date(20, 42, 25, 3.5, QStringLiteral("DataNascimento"), val));
    band.add(text(50, 42, 8, 3.5, QStringLiteral("CPF:"), cap));
    band.add(field(58, 42, 37, 3.5, QStringLiteral("CPF"), val));
    band.add(text(3, 47, 17, 3.5, QStringLiteral("Batismo:"), cap));
    band.add(date(20, 47, 25, 3.5, QStringLiteral("DataBatismo"), val));
    band.add(text(50, 47, 8, 3.5, QStringLiteral("RG:"), cap));
    band.add(field(58, 47, 37, 3.5, QStringLiteral("RGI"), val));
    band.add(text(3, 52, 19, 3.5, QStringLiteral("Congregação:"), cap));
    band.add(field(22, 52, 73, 3.5, QStringLiteral("Congrega_cao"), val));
    // Black is passed for the back, so model two ignores the colour settings.
    addBack(band, d, Qt::black);
    return def;
}

} // namespace creden
