// "Modelo Office": the portrait member and worker cards (front above, back below) and the presence card with the
// bar code the meeting screen's scanner reads.
#include "LayoutKit.h"
#include "LayoutModels.h"

namespace creden {

using namespace kit;

namespace {

// Navy outlines both card faces and colours the front title; Caption is the grey of the box
// outlines and their labels.
const QColor Navy(20, 40, 110);
const QColor Caption(90, 90, 90);

// The card as printed stationery shows it: boxes and captions, left out for "Somente Dados".
void cardForm(report::Band& band, const CredentialData& d, double height)
{
    const bool worker = d.office == OfficeCard::Obreiro;
    // Each face takes half the given height. For a worker card, 136 gives faces of 68 each, so the
    // back face starts at 68.
    const double half = height / 2;
    const auto cap = font(5.5, false, Caption);
    // The two faces share the 99-wide frame and are stacked vertically: the front runs from 0 to
    // half and the back from half to the full height.
    band.add(frame(0, 0, 99, half, Navy, 0.5, 2));
    band.add(frame(0, half, 99, half, Navy, 0.5, 2));
    band.add(text(3, 31, 93, 6, worker ? QStringLiteral("Cooperador") : QStringLiteral("Cartão de Membro"),
                  font(12, true, Navy), Align::Center));
    band.add(frame(3, 39, 93, 10, Caption, 0.2));
    band.add(text(4, 39.3, 30, 2.5, QStringLiteral("Nome"), cap));
    band.add(frame(3, 51, 93, 10, Caption, 0.2));
    band.add(text(4, 51.3, 30, 2.5, QStringLiteral("Assinatura"), cap));
    // From here on, every back-face position is an offset from the top of the back face.
    const double y = half;
    band.add(frame(3, y + 3, 17, 22, Caption, 0.2));
    band.add(text(3, y + 25.3, 17, 2.5, QStringLiteral("Foto 2x2"), cap, Align::Center));
    struct Box {
        const char* caption;
        double x, y, w;
    };
    // Each entry gives a caption, its x, its offset from the back's top and the width of a 7-high
    // box. The last caption depends on the card kind and matches the date officeCard prints in
    // that place.
    const Box boxes[] = {
        {"Pai", 22, 3, 74},
        {"Mãe", 22, 10, 74},
        {"Naturalidade", 22, 17, 74},
        {"Data de Nascimento", 3, 29, 30},
        {"Est. Civil", 35, 29, 30},
        {"RG", 67, 29, 29},
        {"Setor", 3, 37, 20},
        {"Congregação", 25, 37, 71},
        {worker ? "Apresentado" : "Batismo", 3, 45, 30},
    };
    for (const Box& b : boxes) {
        band.add(frame(b.x, y + b.y, b.w, 7, Caption, 0.2));
        band.add(text(b.x + 0.5, y + b.y + 0.2, b.w - 1, 2.5, QString::fromUtf8(b.caption), cap));
    }
    // Cidade and Estado are captions only. They sit inside the Naturalidade box, where officeCard
    // prints the birth city and its state.
    band.add(text(30, y + 20, 12, 2.5, QStringLiteral("Cidade"), cap));
    band.add(text(75, y + 20, 12, 2.5, QStringLiteral("Estado"), cap));
    // The signature line sits 8 above the bottom of the back face, with its caption just beneath
    // it.
    band.add(rule(40, y + half - 8, 94, y + half - 8));
    band.add(text(40, y + half - 7.5, 54, 3, QStringLiteral("Presidente"), font(6), Align::Center));
}

} // namespace

report::ReportDef officeCard(const CredentialData& d)
{
    const bool worker = d.office == OfficeCard::Obreiro;
    // cardForm and the back-face fields below both split this height evenly between the faces, so
    // they must use the same value.
    const double height = worker ? 136.0 : 133.9;
    report::ReportDef def = page(worker ? QStringLiteral("Cartão de Cooperador") : QStringLiteral("Cartão de Membro"),
                                 d.top, 10, d.left, 10, 190.5);
    report::Band& band = def.bands.first();
    // With dataOnly set, neither the form nor the logo is drawn, and only the values below are
    // printed onto cards that already carry the boxes.
    if (!d.dataOnly) {
        cardForm(band, d, height);
        band.add(logo(3, 2, px(100) * 0.9, d));
    }
    const auto head = font(8);
    band.add(text(28, 3, 68, 5, d.churchText("Igreja"), font(10, true), Align::Center));
    band.add(text(28, 9, 68, 3.5, d.churchText("Endereco"), head, Align::Center));
    band.add(text(28, 12.5, 68, 3.5, d.churchText("Bairro"), head, Align::Center));
    band.add(text(28, 16, 68, 3.5, d.churchText("Cidade") + QStringLiteral(" - ") + d.churchText("Uf"), head,
                  Align::Center));
    band.add(text(28, 19.5, 68, 3.5, d.churchText("Cep") + QStringLiteral("  ") + d.churchText("IgrFone"), head,
                  Align::Center));
    // The name lands inside the front's Nome box, which cardForm frames from 39 to 49.
    band.add(field(5, 43, 89, 4.5, QStringLiteral("Nome"),
                   font(8, true, Qt::black, QStringLiteral("Bookman Old Style"), true)));
    // This is the same back-face origin cardForm uses, so each value sits about 3 below its box
    // top: Pai's box starts at y + 3 and its value at y + 6.
    const double y = height / 2;
    const auto val = font(7.5);
    band.add(photo(4, y + 4, 15.1, 20.1));
    band.add(field(23, y + 6, 72, 3.5, QStringLiteral("Pai"), val));
    band.add(field(23, y + 13, 72, 3.5, QStringLiteral("Mae"), val));
    band.add(field(42, y + 20, 32, 3.5, QStringLiteral("Cid_Nasc"), val));
    band.add(field(87, y + 20, 8, 3.5, QStringLiteral("UF_CidNasc"), val));
    band.add(date(4, y + 32, 28, 3.5, QStringLiteral("DataNascimento"), val));
    band.add(field(36, y + 32, 28, 3.5, QStringLiteral("EstadoCivi_l"), val));
    band.add(field(68, y + 32, 27, 3.5, QStringLiteral("RGI"), val));
    // The sector is fixed text taken from d when the layout is built. The fields around it, by
    // contrast, name a column.
    band.add(text(4, y + 40, 18, 3.5, d.sector.toString(), val));
    band.add(field(26, y + 40, 69, 3.5, QStringLiteral("Congrega_cao"), val));
    // Worker cards print Data_Cons and member cards print DataBatismo, in the box that cardForm
    // captions Apresentado or Batismo.
    band.add(worker ? date(4, y + 48, 28, 3.5, QStringLiteral("Data_Cons"), val)
                    : date(4, y + 48, 28, 3.5, QStringLiteral("DataBatismo"), val));
    return def;
}

report::ReportDef presenceCard(const CredentialData& d)
{
    report::ReportDef def = page(QStringLiteral("Cartão de Presença"), 5, 15, 8, 8, 55.3);
    report::Band& band = def.bands.first();
    const double x0 = 12.2;
    // Two faces sit side by side across 170.9, each 85.45 wide, so the back face starts at bx =
    // 12.2 + 85.45 = 97.65.
    const double faceW = 170.9 / 2;
    const double bx = x0 + faceW;
    band.add(frame(x0 + 0.3, 0.3, faceW - 0.6, 54.4, Navy, 0.6, 2.5));
    band.add(frame(bx + 0.3, 0.3, faceW - 0.6, 54.4, Navy, 0.6, 2.5));
    // A light band behind the church name and mission lines at the top of the front face.
    band.add(fill(x0 + 0.8, 0.8, faceW - 1.6, 11, QColor(225, 230, 245)));
    band.add(frame(x0 + 3, 20, 22.4, 29.6, Caption, 0.2));
    // Guide lines to the right of the photo box: under the ministry value, under the congregation
    // value and beneath the registration number.
    for (double y : {27.0, 33.0, 44.0})
        band.add(rule(x0 + 28, y, x0 + faceW - 3, y, Caption, 0.2));

    band.add(text(x0 + 2, 2, faceW - 4, 4.5, d.churchText("Igreja"), font(9, true), Align::Center));
    band.add(text(x0 + 2, 6.5, faceW - 4, 4.5, d.churchText("Missao"), font(8, true), Align::Center));
    band.add(field(x0 + 2, 13.5, faceW - 4, 5, QStringLiteral("Nome"), font(10), Align::Center));
    band.add(photo(x0 + 3.5, 20.5, 21.4, 28.6));
    band.add(field(x0 + 28, 23, faceW - 31, 3.8, QStringLiteral("Ministerio"), font(8)));
    band.add(field(x0 + 28, 29, faceW - 31, 3.8, QStringLiteral("Congrega_cao"), font(8)));
    // The registration number is computed by registro rather than read as a field, and is set
    // large and bold.
    band.add(computed(x0 + 28, 36, faceW - 31, 7.5, registro, font(16, true)));

    const auto addr = font(8);
    band.add(text(bx + 2, 4, faceW - 4, 3.8, d.churchText("Endereco"), addr, Align::Center));
    band.add(text(bx + 2, 8, faceW - 4, 3.8, d.churchText("Bairro"), addr, Align::Center));
    band.add(text(bx + 2, 12, faceW - 4, 3.8, d.churchText("Cidade") + QStringLiteral("  -  ") + d.churchText("Uf"),
                  addr, Align::Center));
    band.add(text(bx + 2, 16, faceW - 4, 3.8, d.churchText("Cep"), addr, Align::Center));
    report::Ean13Style style;
    style.moduleWidth = 0.33;
    // The bar code is 116 × 0.33 = 38.28 wide and centred on the back face, so its left edge is at
    // bx + (85.45 − 38.28) / 2, about bx + 23.59. It encodes the Registro column.
    report::Element bars = report::Element::barcode(QRectF(bx + (faceW - 116 * 0.33) / 2, 26, 116 * 0.33, 20),
                                                    QStringLiteral("Registro"), style);
    bars.font = font(8);
    band.add(bars);
    return def;
}

report::ReportDef credentialReport(Model model, const CredentialData& data)
{
    // Each numbered model has its own layout function; Office breaks out of the switch to the
    // final return.
    switch (model) {
    case Model::M1:
        return modelOne(data);
    case Model::M2:
        return modelTwo(data);
    case Model::M3:
        return modelThree(data);
    case Model::M4:
        return modelFour(data);
    case Model::M5:
        return modelFive(data);
    case Model::M6:
        return modelSix(data);
    case Model::Office:
        break;
    }
    // Office splits by card kind: Presenca gives the presence card, and every other kind gives the
    // portrait member or worker card. Any model value not listed in the switch also ends up here.
    return data.office == OfficeCard::Presenca ? presenceCard(data) : officeCard(data);
}

} // namespace creden
