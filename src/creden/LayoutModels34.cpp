// Models 3 and 4: a built-in background (or the secretary's own picture) with the data at its places.
#include "LayoutKit.h"
#include "LayoutModels.h"

namespace creden {

using namespace kit;

namespace {

// Colour of model three's built-in frames and of the rule above the name.
const QColor Green(0, 110, 60);

// Joins CEP, city and state with " - " and skips the empty ones.
QString cepCityState(const CredentialData& d)
{
    QStringList parts;
    for (const char* f : {"Cep", "Cidad_e", "U_F"})
        if (!d.congregationText(f).isEmpty())
            parts << d.congregationText(f);
    return parts.join(QStringLiteral(" - "));
}

// With no state, only the city prints. With a state but no city, the text is " - UF".
QString birthPlace(const report::RowContext& r)
{
    const QString city = value(r, "Cid_Nasc");
    const QString state = value(r, "UF_CidNasc");
    return state.isEmpty() ? city : city + QStringLiteral(" - ") + state;
}

// Draws model three's built-in background: an outer rounded frame and an inner frame on each face,
// then boxes on the front for the photo, the heading and the lower area.
void modelThreeBackground(report::Band& band, double x0, double faceW)
{
    // The first pass draws the front at x0, and the second draws the back at x0 + faceW.
    for (double x : {x0, x0 + faceW}) {
        band.add(frame(x + 0.5, 0.5, faceW - 1, 54, Green, 0.7, 2));
        band.add(frame(x + 1.6, 1.6, faceW - 3.2, 51.8, Green, 0.3, 1.5));
    }
    band.add(frame(x0 + 3, 3, 22, 29.5, Green, 0.3));
    band.add(frame(x0 + 27, 3, faceW - 30, 29.5, Green, 0.3));
    band.add(frame(x0 + 3, 34.5, faceW - 6, 17, Green, 0.3));
}

} // namespace

report::ReportDef modelThree(const CredentialData& d)
{
    // Margins are 5 mm top, 15 mm bottom and 10 mm at the sides, with a band 55.3 mm high.
    report::ReportDef def = page(QStringLiteral("Credenciais - Modelo 3"), 5, 15, 10, 10, 55.3);
    report::Band& band = def.bands.first();
    const double x0 = 6.3;
    // Two faces of 85.6 mm each, 171.2 mm in all.
    const double faceW = 171.2 / 2;
    // A null own[0] is model three's "Padrão" case, so the built-in background is drawn instead of
    // a picture.
    if (d.own[0].isNull())
        modelThreeBackground(band, x0, faceW);
    else
        band.add(picture(x0, 0, 171.2, 55.0, d.own[0]));
    // The photo sits inside the 22 × 29.5 mm box drawn at x0 + 3.
    band.add(photo(x0 + 3.7, 4, 20.6, 27.5));
    // The heading column starts 0.5 mm inside the heading box at x0 + 27. Its width, faceW − 31 =
    // 54.6 mm, keeps 0.5 mm clear of the box's right edge.
    const double hx = x0 + 27.5;
    const double hw = faceW - 31;
    report::Element name = text(hx, 4, hw, 7, d.churchText("Igreja"), font(8, true), Align::Center);
    name.wordWrap = true;
    band.add(name);
    band.add(text(hx, 11.5, hw, 3, d.churchText("Endereco"), font(7), Align::Center));
    band.add(text(hx, 14.5, hw, 3, d.churchText("Bairro"), font(7), Align::Center));
    band.add(text(hx, 17.5, hw, 3, cepCityState(d), font(7), Align::Center));
    band.add(text(hx, 23, hw, 4, d.typeText, font(9, true), Align::Center));
    band.add(rule(x0 + 5, 42, x0 + faceW - 5, 42, Green));
    band.add(computed(
        x0 + 5, 43, faceW - 10, 4,
        [](const report::RowContext& r) {
            // For example, CdAss "12" and Registro 42 give "12.000042 - Name". An empty CdAss
            // leaves a leading ".".
            return value(r, "CdAss") + u'.' + registro(r) + QStringLiteral(" - ") + value(r, "Nome");
        },
        font(8, true), Align::Center));

    // The back's data starts 4 mm into the back face.
    const double x = x0 + faceW + 4;
    const auto cap = font(6, true);
    const auto val = font(7);
    band.add(text(x, 4, 12, 3.5, QStringLiteral("Natural:"), cap));
    band.add(computed(x + 12, 4, 45, 3.5, birthPlace, val));
    band.add(field(x + 58, 4, 20, 3.5, QStringLiteral("EstadoCivi_l"), val, Align::Right));
    band.add(text(x, 9, 13, 3.5, QStringLiteral("Filiação:"), cap));
    // Model three prints the mother above the father, the reverse of models 1 and 2.
    band.add(field(x + 13, 9, 65, 3.5, QStringLiteral("Mae"), val));
    band.add(field(x + 13, 13, 65, 3.5, QStringLiteral("Pai"), val));
    band.add(text(x, 18, 7, 3.5, QStringLiteral("CPF:"), cap));
    band.add(field(x + 7, 18, 30, 3.5, QStringLiteral("CPF"), val));
    band.add(text(x + 40, 18, 6, 3.5, QStringLiteral("RG:"), cap));
    band.add(field(x + 46, 18, 32, 3.5, QStringLiteral("RGI"), val));
    band.add(text(x, 23, 17, 3.5, QStringLiteral("Nascimento:"), cap));
    band.add(date(x + 17, 23, 22, 3.5, QStringLiteral("DataNascimento"), val));
    band.add(text(x + 40, 23, 13, 3.5, QStringLiteral("Batismo:"), cap));
    band.add(date(x + 53, 23, 22, 3.5, QStringLiteral("DataBatismo"), val));
    band.add(text(x, 28, 13, 3.5, QStringLiteral("Emissão:"), cap));
    band.add(text(x + 17, 28, 22, 3.5, d.issuedText(), val));
    band.add(text(x + 40, 28, 13, 3.5, QStringLiteral("Validade:"), cap));
    band.add(text(x + 53, 28, 22, 3.5, d.validity, val));
    // Two 36 mm signature lines, for the pastor at x and the secretary at x + 40.
    band.add(rule(x + 1, 39, x + 37, 39));
    band.add(rule(x + 41, 39, x + 77, 39));
    band.add(text(x, 40, 38, 3, d.churchText("Pastor"), font(6), Align::Center));
    band.add(text(x, 43, 38, 3, d.churchText("FonePst"), font(6), Align::Center));
    band.add(text(x + 40, 40, 38, 3, d.churchText("Secretario"), font(6), Align::Center));
    band.add(text(x + 40, 43, 38, 3, d.churchText("FoneSecr"), font(6), Align::Center));
    report::Element verse =
        text(x - 1, 47.5, faceW - 6, 6,
             QStringLiteral("\"torna-te padrão dos fiéis, na palavra, no procedimento, no amor, na fé, na pureza.\" "
                            "1 Tim 4:12"),
             font(7, false, Qt::black, QStringLiteral("Arial"), true), Align::Center);
    verse.wordWrap = true;
    band.add(verse);
    return def;
}

// The back of models 4 and 5: each value under its caption.
void addModelFourBack(report::Band& band, double x, double w, const CredentialData& d, bool builtIn, bool nationality)
{
    // The back is a grid of cells, each showing a small grey caption above its value.
    const auto cap = font(5.5, false, QColor(90, 90, 90));
    const auto val = font(7);
    // Three columns fill the width left after 3 mm on each side. For example, w = 98.05 gives
    // columns of about 30.7 mm.
    const double col = (w - 6) / 3;
    struct Cell {
        const char* caption;
        int row;
        int column;
        std::function<QString(const report::RowContext&)> value;
    };
    // These are copied into locals so the lambdas capture the strings themselves. The lambdas are
    // stored in elements that stay in the band after this call returns.
    const QString typeText = d.typeText;
    const QString issued = d.issuedText();
    // Row 2 column 2 stays empty. Naturalidade at row 3 column 0 spans columns 0 and 1, so
    // "Expedido em" sits in column 2.
    const QVector<Cell> cells{
        {"Data Nasc.", 0, 0, [](const report::RowContext& r) { return dateValue(r, "DataNascimento"); }},
        {"Bat. nas Águas", 0, 1, [](const report::RowContext& r) { return dateValue(r, "DataBatismo"); }},
        {"Bat. Esp. Santo", 0, 2, [](const report::RowContext& r) { return dateValue(r, "DataBatEspSan"); }},
        {"Est. Cívil", 1, 0, [](const report::RowContext& r) { return value(r, "EstadoCivi_l"); }},
        {"Atividade", 1, 1, [typeText](const report::RowContext&) { return typeText; }},
        {"Cargo Ministerial", 1, 2, [](const report::RowContext& r) { return value(r, "Ministerio"); }},
        {"Doc. Identidade", 2, 0, [](const report::RowContext& r) { return value(r, "RGI"); }},
        {"C.P.F.", 2, 1, [](const report::RowContext& r) { return value(r, "CPF"); }},
        {"Naturalidade", 3, 0, birthPlace},
        {"Expedido em", 3, 2,
         [issued, nationality](const report::RowContext& r) { return nationality ? value(r, "Nasci_on") : issued; }},
    };
    for (const Cell& c : cells) {
        const double cx = x + 3 + c.column * col;
        // Rows are 8.5 mm apart from 3 mm down, so row 3 starts at 28.5 mm.
        const double cy = 3 + c.row * 8.5;
        // Only the Naturalidade cell is two columns wide.
        const double cw = c.row == 3 && c.column == 0 ? 2 * col : col;
        // Boxes and captions appear only on the built-in background, since an own picture is
        // expected to carry its own.
        if (builtIn) {
            band.add(frame(cx, cy, cw - 1, 7.5, QColor(120, 120, 120), 0.2));
            band.add(text(cx + 0.5, cy + 0.3, cw - 2, 2.5, QString::fromUtf8(c.caption), cap));
        }
        // The value is printed on both backgrounds.
        band.add(computed(cx + 0.5, cy + 3.2, cw - 2, 3.8, c.value, val));
    }
    if (!builtIn)
        return;
    band.add(rule(x + 15, 43, x + w - 15, 43));
    band.add(text(x + 3, 43.5, w - 6, 3, QStringLiteral("Assinatura do Pastor Presidente"), font(6), Align::Center));
    report::Element verse =
        text(x + 5, 48, w - 10, 7,
             QStringLiteral("“...sê um exemplo para os fiéis na palavra, no procedimento, no amor, na fé, na pureza.”"),
             font(6.5, false, Qt::black, QStringLiteral("Times New Roman"), true), Align::Center);
    verse.wordWrap = true;
    band.add(verse);
    band.add(text(x + 5, 55, w - 10, 3, QStringLiteral("I Timóteo 4:12"), font(6, true), Align::Center));
}

report::ReportDef modelFour(const CredentialData& d)
{
    // Margins are 10 mm top, 15 mm bottom and 7 mm at the sides, with a band 66.1 mm high.
    report::ReportDef def = page(QStringLiteral("Credenciais - Modelo 4"), 10, 15, 7, 7, 66.1);
    report::Band& band = def.bands.first();
    const double faceW = 196.1 / 2;
    // Model four uses own[1]; a null picture selects the built-in background.
    const bool builtIn = d.own[1].isNull();
    if (builtIn) {
        band.add(frame(0.3, 0.3, faceW - 0.6, 64.5, QColor(20, 40, 120), 0.6, 2));
        band.add(frame(faceW + 0.3, 0.3, faceW - 0.6, 64.5, QColor(20, 40, 120), 0.6, 2));
        // The captions for the name and parents are drawn only on the built-in background.
        band.add(text(24, 24, 40, 2.5, QStringLiteral("Nome"), font(5.5, false, QColor(90, 90, 90))));
        band.add(text(24, 33, 40, 2.5, QStringLiteral("Filiação"), font(5.5, false, QColor(90, 90, 90))));
        band.add(rule(30, 56, 90, 56));
        band.add(text(30, 56.5, 60, 3, QStringLiteral("Assinatura do Portador"), font(6), Align::Center));
    } else {
        // The own picture covers both faces, 196.1 × 65.1 mm.
        band.add(picture(0, 0, 196.1, 65.1, d.own[1]));
    }
    band.add(logo(3, 2, px(60), d));
    band.add(text(20, 2.5, 76, 5, d.churchText("Igreja"), font(10, true, Qt::black, QStringLiteral("Times New Roman")),
                  Align::Center));
    // The address always comes first, even when empty. The neighbourhood is added only when
    // present, so an empty address with a neighbourhood gives " - Bairro".
    QStringList first{d.congregationText("Endereco")};
    if (!d.congregationText("Bairr_o").isEmpty())
        first << d.congregationText("Bairr_o");
    band.add(text(20, 8, 76, 3, first.join(QStringLiteral(" - ")), font(7), Align::Center));
    band.add(text(20, 11, 76, 3, cepCityState(d), font(7), Align::Center));
    // This layout prints the type row's Nome, not the typeText shown in the window.
    band.add(text(20, 15.5, 76, 5, d.typeName, font(10), Align::Center));
    // Registro is printed above the photo.
    band.add(computed(3, 21, 18.5, 3.5, registro, font(7, true), Align::Center));
    band.add(photo(3, 25, 18.5, 23.8));
    band.add(field(24, 27, 72, 4, QStringLiteral("Nome"), font(8, true)));
    band.add(field(24, 36, 72, 3.5, QStringLiteral("Pai"), font(7)));
    band.add(field(24, 40, 72, 3.5, QStringLiteral("Mae"), font(7)));
    // The back starts right at faceW with no page offset, and the nationality flag is false, so
    // the last cell shows the issue date.
    addModelFourBack(band, faceW, faceW, d, builtIn, false);
    return def;
}

} // namespace creden
