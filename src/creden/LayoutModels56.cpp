// Models 5 and 6: built-in backgrounds (or the secretary's own pictures) with the data at their places.
#include "LayoutKit.h"
#include "LayoutModels.h"

namespace creden {

using namespace kit;

// Back layout shared with model four; model five passes nationality as true.
void addModelFourBack(report::Band& band, double x, double w, const CredentialData& d, bool builtIn, bool nationality);

namespace {

const QColor Caption(90, 90, 90);
const QColor Wine(120, 20, 30);

// Joins the given congregation fields with " - " and leaves out empty ones. For example, {"Cep",
// "Cidad_e", "U_F"} with no Cep gives "City - UF".
QString joined(const CredentialData& d, std::initializer_list<const char*> fields)
{
    QStringList parts;
    for (const char* f : fields)
        if (!d.congregationText(f).isEmpty())
            parts << d.congregationText(f);
    return parts.join(QStringLiteral(" - "));
}

// Takes the element by value and returns it with wrapping set, so a wrapped text can be built
// inline inside band.add.
report::Element wrapped(report::Element e)
{
    e.wordWrap = true;
    return e;
}

} // namespace

report::ReportDef modelFive(const CredentialData& d)
{
    // Margins are 5 mm top and 15 mm bottom, 15 mm at the sides, with a band 58.2 mm high.
    report::ReportDef def = page(QStringLiteral("Credenciais - Modelo 5"), 5, 15, 15, 15, 58.2);
    report::Band& band = def.bands.first();
    const double x0 = 4.0;
    const double faceW = 172.2 / 2;
    // Model five uses own[2].
    const bool builtIn = d.own[2].isNull();
    const auto cap = font(5.5, false, Caption);
    if (builtIn) {
        band.add(frame(x0 + 0.3, 0.3, faceW - 0.6, 54.7, QColor(20, 40, 120), 0.6, 2));
        band.add(frame(x0 + faceW + 0.3, 0.3, faceW - 0.6, 54.7, QColor(20, 40, 120), 0.6, 2));
        // Captions for Registro, Emissão and Validade sit 22 mm apart and line up with the values
        // printed at 21.5 mm below them.
        band.add(text(x0 + 21, 19, 20, 2.5, QStringLiteral("Registro"), cap));
        band.add(text(x0 + 43, 19, 20, 2.5, QStringLiteral("Emissão"), cap));
        band.add(text(x0 + 65, 19, 20, 2.5, QStringLiteral("Validade"), cap));
        band.add(text(x0 + 21, 26, 60, 2.5, QStringLiteral("Nome"), cap));
        band.add(text(x0 + 21, 33, 60, 2.5, QStringLiteral("Filiação"), cap));
        band.add(rule(x0 + 25, 48, x0 + faceW - 10, 48));
        band.add(text(x0 + 25, 48.5, faceW - 35, 3, QStringLiteral("Assinatura do Portador"), font(6), Align::Center));
    } else {
        // The own picture covers both faces, 172.2 × 55.3 mm.
        band.add(picture(x0, 0, 172.2, 55.3, d.own[2]));
    }
    // px(50) makes the logo about 13.2 mm square.
    band.add(logo(x0 + 2.5, 2, px(50), d));
    band.add(text(x0 + 17, 2.5, faceW - 19, 4, d.churchText("Igreja"),
                  font(8, true, Qt::black, QStringLiteral("Times New Roman")), Align::Center));
    band.add(text(x0 + 17, 7, faceW - 19, 3, joined(d, {"Endereco", "Bairr_o"}), font(7), Align::Center));
    band.add(text(x0 + 17, 10, faceW - 19, 3, joined(d, {"Cep", "Cidad_e", "U_F"}), font(7), Align::Center));
    band.add(photo(x0 + 3, 19, 15.9, 21.2));
    band.add(computed(x0 + 21, 21.5, 20, 3.5, registro, font(7)));
    band.add(text(x0 + 43, 21.5, 20, 3.5, d.issuedText(), font(7)));
    band.add(text(x0 + 65, 21.5, 20, 3.5, d.validity, font(7)));
    band.add(field(x0 + 21, 28.5, faceW - 24, 3.5, QStringLiteral("Nome"), font(7, true)));
    band.add(field(x0 + 21, 35.5, faceW - 24, 3.5, QStringLiteral("Pai"), font(7)));
    band.add(field(x0 + 21, 39, faceW - 24, 3.5, QStringLiteral("Mae"), font(7)));
    // The back starts at x0 + faceW, where the built-in back frame begins.
    addModelFourBack(band, x0 + faceW, faceW, d, builtIn, true);
    return def;
}

report::ReportDef modelSix(const CredentialData& d)
{
    // Margins are 5 mm top, 15 mm bottom and 8 mm at the sides, with a band 63 mm high.
    report::ReportDef def = page(QStringLiteral("Credenciais - Modelo 6"), 5, 15, 8, 8, 63.0);
    report::Band& band = def.bands.first();
    const double x0 = 1.6;
    // Each face is 95.5 mm, and bx is where the back begins.
    const double faceW = 191.0 / 2;
    const double bx = x0 + faceW;
    const bool builtIn = d.own[3].isNull();
    const auto cap = font(5.5, true, Wine);
    const auto val = font(7);
    if (builtIn) {
        band.add(frame(x0 + 0.3, 0.3, faceW - 0.6, 59.5, Wine, 0.7, 2.5));
        band.add(frame(bx + 0.3, 0.3, faceW - 0.6, 59.5, Wine, 0.7, 2.5));
        // A filled 0.8 mm wine bar under the heading, across the front.
        band.add(fill(x0 + 0.6, 24.5, faceW - 1.2, 0.8, Wine));
        band.add(text(x0 + 3, 27, 40, 2.5, QStringLiteral("Cargo"), cap));
        band.add(text(x0 + 3, 35, 25, 2.5, QStringLiteral("Reg. nº"), cap));
        band.add(text(x0 + 35, 35, 25, 2.5, QStringLiteral("Emissão"), cap));
        band.add(text(x0 + 3, 43, 40, 2.5, QStringLiteral("Nome"), cap));
        band.add(rule(x0 + 8, 55, x0 + 62, 55));
        band.add(text(x0 + 8, 55.5, 54, 3, QStringLiteral("Assinatura"), font(6), Align::Center));
        const QStringList captions{
            "Mãe:", "Pai:", "RG:", "CPF:", "Batismo:", "Nascimento:", "Ingresso:", "Estado Civil:"};
        // The first two captions each take a full row, at 2.5 and 6.7 mm. From the third on they
        // pair into two columns 46 mm apart, with rows 4.2 mm apart: i = 3 lands at bx + 49, 10.9
        // mm, and i = 7 at bx + 49, 19.3 mm.
        for (int i = 0; i < captions.size(); ++i)
            band.add(text(bx + 3 + (i >= 2 ? (i % 2) * 46 : 0), 2.5 + (i < 2 ? i : 2 + (i - 2) / 2) * 4.2, 18, 3.5,
                          captions.at(i), cap));
        band.add(wrapped(text(bx + 3, 24, faceW - 6, 6,
                              QStringLiteral("Recomendamos o portador desta, enquanto o mesmo permanecer dentro dos "
                                             "parâmetros bíblicos e em consonância com as diretrizes destra igreja"),
                              font(6), Align::Center)));
        band.add(text(bx + 3, 30.5, faceW - 6, 3,
                      QStringLiteral("( Válida com a assinatura do Pr. Presidente ou Pr. Vice-Presidente )"),
                      font(5.5, true), Align::Center));
        band.add(frame(bx + 3, 34.5, 40, 10, Caption, 0.2));
        band.add(frame(bx + 52, 34.5, 40, 10, Caption, 0.2));
        band.add(text(bx + 3, 44.8, 40, 3, QStringLiteral("Secretário"), font(6), Align::Center));
        // Four 9 mm boxes sit under the year numbers printed below.
        for (int i = 0; i < 4; ++i)
            band.add(frame(bx + 52 + i * 10, 45.5, 9, 4.5, Wine, 0.2));
        band.add(wrapped(text(bx + 3, 51, faceW - 6, 6,
                              QStringLiteral("“sê um exemplo para os fiéis na palavra, no procedimento, no amor, na "
                                             "fé, na pureza.” 1Tm.4:12"),
                              font(6, false, Qt::black, QStringLiteral("Times New Roman"), true), Align::Center)));
    } else {
        band.add(picture(x0, 0, 191.0, 60.1, d.own[3]));
    }
    // px(70) makes the logo about 18.5 mm square.
    band.add(logo(x0 + 2, 2, px(70), d));
    band.add(text(x0 + 22, 2, faceW - 24, 4.5, d.churchText("Igreja"), font(9, true), Align::Center));
    band.add(text(x0 + 22, 7, faceW - 24, 3, d.congregationText("Endereco"), font(6.5), Align::Center));
    band.add(text(x0 + 22, 10, faceW - 24, 3, d.congregationText("Bairr_o"), font(6.5), Align::Center));
    band.add(text(x0 + 22, 13, faceW - 24, 3, joined(d, {"Cep", "Cidad_e", "U_F"}), font(6.5), Align::Center));
    band.add(text(x0 + 22, 16, faceW - 24, 3, d.churchText("CNPJ"), font(6.5), Align::Center));
    band.add(text(x0 + 3, 19.5, faceW - 6, 4.5, d.typeText, font(10, true), Align::Center));
    band.add(field(x0 + 3, 30, 66, 3.5, QStringLiteral("Ministerio"), val));
    band.add(computed(x0 + 3, 38, 30, 3.5, registro, val));
    band.add(text(x0 + 35, 38, 30, 3.5, d.issuedText(), val));
    band.add(field(x0 + 3, 46, 66, 3.5, QStringLiteral("Nome"), font(7.5, true)));
    // The photo sits at the right of the front face, 22 mm in from its edge.
    band.add(photo(x0 + faceW - 22, 27, 19.1, 25.4));

    // Same order as the captions above, so index i puts each value beside its caption. Positions
    // use the same formula, 18 mm further right.
    const QStringList fields{"Mae",          "Pai",         "RGI", "CPF", "DataBatismo", "DataNascimento",
                             "DataAdmissao", "EstadoCivi_l"};
    for (int i = 0; i < fields.size(); ++i) {
        const double x = bx + 21 + (i >= 2 ? (i % 2) * 46 : 0);
        const double y = 2.5 + (i < 2 ? i : 2 + (i - 2) / 2) * 4.2;
        // The mother and father rows are wide (faceW − 24 = 71.5 mm), and the paired fields are 26
        // mm.
        const double w = i < 2 ? faceW - 24 : 26;
        // Fields whose names start with "Data" are printed as dd/MM/yyyy dates, and the rest as
        // plain text.
        band.add(fields.at(i).startsWith(QStringLiteral("Data")) ? date(x, y, w, 3.5, fields.at(i), val)
                                                                 : field(x, y, w, 3.5, fields.at(i), val));
    }
    // The issue year and the three after it, Y to Y + 3, are printed on both backgrounds.
    for (int i = 0; i < 4; ++i)
        band.add(
            text(bx + 52 + i * 10, 46, 9, 3.5, QString::number(d.issued.year() + i), font(6.5, true), Align::Center));
    return def;
}

} // namespace creden
