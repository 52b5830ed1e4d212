/*
 * Builds a single positioned page for a change, recommendation or sector-transfer letter by
 * appending elements to two lists on a Page. The form list takes the boxes, rules, captions and
 * logo, and the data list takes the letter's values. document() draws the shared heading and the
 * notes column, then calls one body function for the kind. It gives both lists to a PositionedDoc
 * with zero margins, so every coordinate here is in mm from the paper's edge. Page::value drops
 * empty strings, so a blank value adds no element, while the form around it is still drawn.
 */
#include "LetterPage.h"

#include "platform/report/TextMeasurer.h"

namespace letters {

namespace {

using report::Align;
using report::Element;
using report::ReportFont;
using Text = QString LetterValues::*;

// 195 - 60 = 135 mm, the body's span to the right of the notes column.
constexpr double Width = LetterPage::Right - LetterPage::BodyLeft;
// Rows in changeLetter sit 11 mm apart (82, 93, 104, 115), so each row's boxes share edges with
// the next.
constexpr double RowHeight = 11.0;
constexpr double ValueHeight = 5.5;

ReportFont font(double size, bool bold = false)
{
    ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// A box of the form with its caption in its corner, and where its value goes.
struct Cell {
    // Printed in the box's top corner, read as UTF-8.
    const char* caption;
    double x, w;
    // Pointer to the LetterValues member shown in the box; null for a box that carries only its
    // caption.
    Text value;
    // Point size of the value; the congregation boxes pass 7 so long names fit.
    double size = 10;
};

struct Row {
    double y;
    QVector<Cell> cells;
};

// The two lists end up as the document's formElements and dataElements, so each element must go to
// the right one.
struct Page {
    QVector<Element> form;
    QVector<Element> data;

    void text(const QRectF& r, const QString& t, const ReportFont& f = font(10), Align a = Align::Left)
    {
        form.append(Element::label(r, t, f, a));
    }
    void value(const QRectF& r, const QString& t, const ReportFont& f = font(10), Align a = Align::Left)
    {
        // No element for an empty value, so a blank pastor or secretary leaves its line unwritten.
        if (!t.isEmpty())
            data.append(Element::label(r, t, f, a));
    }
    void rule(double x1, double x2, double y) { form.append(Element::line(QPointF(x1, y), QPointF(x2, y), 0.2)); }
    // A ruled line with a caption under it and the value centred over it.
    void signedLine(double x, double w, double y, const QString& caption, const QString& v, double size = 10)
    {
        rule(x, x + w, y);
        text(QRectF(x, y + 0.5, w, 4), caption, font(8), Align::Center);
        // The value box spans y - 5.8 to y - 0.3, just above the rule, and the caption hangs 0.5
        // mm below it.
        value(QRectF(x, y - ValueHeight - 0.3, w, ValueHeight), v, font(size), Align::Center);
    }
    void cells(const QVector<Row>& rows, const LetterValues& v)
    {
        for (const Row& row : rows)
            for (const Cell& c : row.cells) {
                // The 11 mm box gets a 7-point caption at its top (row.y + 0.5 to + 4) and the
                // value below it (row.y + 4.5 to + 10), both inset 1 mm at each side.
                form.append(Element::box(QRectF(c.x, row.y, c.w, RowHeight), 0.2));
                text(QRectF(c.x + 1, row.y + 0.5, c.w - 2, 3.5), QString::fromUtf8(c.caption), font(7));
                if (c.value)
                    value(QRectF(c.x + 1, row.y + 4.5, c.w - 2, ValueHeight), v.*c.value, font(c.size));
            }
    }
};

void heading(Page& page, const QString& title, const LetterValues& v, bool withLogo)
{
    // The 33 mm square logo at (15, 10) is drawn only when it is asked for and present.
    if (withLogo && !v.church.logo.isNull())
        page.form.append(
            Element::picture(QRectF(LetterPage::Left, 10, LetterPage::LogoSize, LetterPage::LogoSize), v.church.logo));
    // x = 15 + 33 + 4 = 52 and w = 143. The text starts there even without a logo, which leaves
    // the logo's place blank.
    const double x = LetterPage::Left + LetterPage::LogoSize + 4;
    const double w = LetterPage::Right - x;
    page.value(QRectF(x, 10, w, 6), v.church.igreja, font(12, true));
    QStringList cepLine;
    // Only trimmed, non-empty parts are kept and joined with " - ". With cep "01000-000", no city
    // and uf "SP", the line reads "01000-000 - SP".
    for (const QString& part : {v.church.cep, v.church.cidade, v.church.uf})
        if (!part.trimmed().isEmpty())
            cepLine.append(part.trimmed());
    const QStringList lines{
        v.church.endereco, v.church.bairro, cepLine.join(QStringLiteral(" - ")), v.fone, v.mail, v.site};
    // Six lines at a 4.5 mm pitch from 16.5 mm. An empty line adds no element but still advances
    // y, so each line keeps its place. The last one ends at 43.5 mm, above the title at 48.
    double y = 16.5;
    for (const QString& line : lines) {
        page.value(QRectF(x, y, w, 4.5), line, font(9));
        y += 4.5;
    }
    page.text(QRectF(LetterPage::Left, 48, LetterPage::Right - LetterPage::Left, 8), title, font(16, true),
              Align::Center);
}

void notesColumn(Page& page, const QString& notes)
{
    // 60 - 5 - 15 = 40 mm wide, leaving a 5 mm gap before the body. The box runs from 60 to 250
    // mm.
    const double w = LetterPage::BodyLeft - 5 - LetterPage::Left;
    page.form.append(Element::box(QRectF(LetterPage::Left, 60, w, 190), 0.2));
    page.text(QRectF(LetterPage::Left, 61, w, 5), QStringLiteral("Observações"), font(9, true), Align::Center);
    page.rule(LetterPage::Left, LetterPage::Left + w, 66);
    // Without notes the column keeps its box, caption and rule but adds nothing to the data.
    if (notes.isEmpty())
        return;
    // Notes wrap inside the 182 mm under the caption's rule.
    Element e = Element::label(QRectF(LetterPage::Left + 1, 67, w - 2, 182), notes, font(8));
    e.wordWrap = true;
    page.data.append(e);
}

void changeLetter(Page& page, const LetterValues& v)
{
    page.rule(LetterPage::BodyLeft, LetterPage::Right, 66);
    page.rule(LetterPage::BodyLeft, LetterPage::Right, 74);
    // The destination is centred over the rule at 66. The rule at 74 is left as a second,
    // unwritten line.
    page.value(QRectF(LetterPage::BodyLeft, 60.2, Width, ValueHeight), v.destino, font(12), Align::Center);
    // Each row fills 60 to 195 mm exactly; for example, Nome is 60 + 95 = 155, then Data
    // Nascimento is 155 + 40 = 195.
    page.cells({{82, {{"Nome", 60, 95, &LetterValues::nome}, {"Data Nascimento", 155, 40, &LetterValues::nascimento}}},
                {93,
                 {{"Natural de", 60, 55, &LetterValues::natural},
                  {"Estado Civíl", 115, 30, &LetterValues::estadoCivil},
                  {"Sexo", 145, 15, &LetterValues::sexo},
                  {"Batizado em", 160, 35, &LetterValues::batismo}}},
                {104,
                 {{"Setor", 60, 20, &LetterValues::setorCod},
                  {"Congregação", 80, 75, &LetterValues::congregacao, 7},
                  {"Membro desde", 155, 40, &LetterValues::admissao}}},
                {115,
                 {{"Cargo que exerce", 60, 95, &LetterValues::cargo},
                  {"Consagrado em", 155, 40, &LetterValues::consagracao}}}},
               v);
    page.signedLine(80, 115, 145, QStringLiteral("Cidade, data"), v.cidadeData);
    page.signedLine(60, 60, 185, QStringLiteral("Pastor"), v.pastor);
    page.signedLine(135, 60, 185, QStringLiteral("Secretário"), v.secretario);
}

void recommendationLetter(Page& page, const LetterValues& v)
{
    page.rule(LetterPage::BodyLeft, LetterPage::Right, 66);
    page.rule(LetterPage::BodyLeft, LetterPage::Right, 74);
    page.value(QRectF(LetterPage::BodyLeft, 60.2, Width, ValueHeight), v.destino, font(12), Align::Center);
    page.text(QRectF(LetterPage::BodyLeft, 79, Width, 5), QStringLiteral("Para que recebias no Senhor"), font(11),
              Align::Center);
    page.text(QRectF(LetterPage::BodyLeft, 84, Width, 5), QStringLiteral("com usam fazer os santos"), font(11),
              Align::Center);
    // The last two rows have no value. One shows only the validity caption, and the other is an
    // uncaptioned empty box.
    page.cells({{94, {{"Nome", 60, 95, &LetterValues::nome}, {"Cargo", 155, 40, &LetterValues::cargo}}},
                {105,
                 {{"Sexo", 60, 20, &LetterValues::sexo},
                  {"Setor nº", 80, 25, &LetterValues::setorCod},
                  {"Congregação", 105, 90, &LetterValues::congregacao, 7}}},
                {116, {{"Obs.: Validade 30 dias", 60, 135, nullptr}}},
                {127, {{"", 60, 135, nullptr}}}},
               v);
    page.signedLine(80, 115, 155, QStringLiteral("Cidade, data"), v.cidadeData);
    page.signedLine(60, 60, 195, QStringLiteral("Pastor"), v.pastor);
    page.signedLine(135, 60, 195, QStringLiteral("Secretário"), v.secretario);
}

// The name follows the printed words on its line and runs on to the ruled line under it when it is long.
void indentedName(Page& page, const QString& name, double y)
{
    // The first line starts with NameIndent (29) spaces, so the name begins after the printed
    // words on that line. Words are added while the measured 14-point width stays within 135 mm.
    // The first word is always taken, so a single overlong word still goes on the first line.
    // Splitting skips empty parts, so runs of spaces collapse.
    const ReportFont f = font(14);
    const report::TextMeasurer& m = report::TextMeasurer::instance();
    QString first = QString(LetterPage::NameIndent, u' ');
    QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    bool started = false;
    while (!words.isEmpty()) {
        const QString candidate = first + (started ? QStringLiteral(" ") : QString()) + words.first();
        // The measured width includes the leading spaces.
        if (started && m.width(candidate, f) > Width)
            break;
        first = candidate;
        started = true;
        words.removeFirst();
    }
    page.value(QRectF(LetterPage::BodyLeft, y, Width, 6.5), first, f);
    // The words that did not fit go 8 mm lower in an 80 mm box, which ends at 140 mm, where the
    // rule at 91 ends. When all words fit, this string is empty and nothing is added.
    page.value(QRectF(LetterPage::BodyLeft, y + 8, 80, 6.5), words.join(u' '), f);
}

void sectorTransferLetter(Page& page, const LetterValues& v)
{
    const double x = LetterPage::BodyLeft;
    page.text(QRectF(x, 62, 56, 5), QStringLiteral("Comunicamos ao pastor do setor:"));
    // The sending sector's code follows the 56 mm caption.
    page.value(QRectF(x + 57, 62, 20, 5), v.setorCod);
    page.rule(x, LetterPage::Right, 75);
    // The sector's name is centred over the rule at 75.
    page.value(QRectF(x, 69.5, Width, 5), v.setorNome, font(10), Align::Center);
    page.text(QRectF(x, 78, 32, 5), QStringLiteral("que o(a) irmão(ã)"));
    page.rule(x + 32, LetterPage::Right, 83);
    page.rule(x, 140, 91);
    page.text(QRectF(142, 86, 12, 5), QStringLiteral("sexo"));
    page.rule(155, LetterPage::Right, 91);
    page.value(QRectF(156, 85.5, 39, 5), v.sexo);
    page.text(QRectF(x, 94, Width, 5), QStringLiteral("membro de nossa igreja, exercendo o cardo de"));
    page.rule(x, 160, 107);
    page.text(QRectF(162, 102, 33, 5), QStringLiteral("de acordo com"));
    // The position is centred over the first 100 mm of the rule at 107, which runs to 160.
    page.value(QRectF(x, 101.5, 100, 5), v.cargo, font(10), Align::Center);
    page.text(QRectF(x, 110, Width, 5), QStringLiteral("a sua credencial ou cartão está se transferindo"));
    page.text(QRectF(x, 118, Width, 5), QStringLiteral("para este setor."));
    page.text(QRectF(x, 126, Width, 5),
              QStringLiteral("Nada consta que o desabone, e o mesmo goza de perfeita comunhão."));
    // At y = 77, the name's first line ends over the rule at 83 that follows "que o(a) irmão(ã)".
    // Any overflow lands over the rule at 91.
    indentedName(page, v.nome, 77);
    page.signedLine(80, 115, 150, QStringLiteral("Cidade, data"), v.cidadeData);
    // Both signatures print at 8 points.
    page.signedLine(60, 60, 190, QStringLiteral("Secretário"), v.secretario, 8);
    page.signedLine(135, 60, 190, QStringLiteral("Pastor Setorial"), v.pastor, 8);
    // The destination sector line reads "Setor (" code ")" name. The code is centred in x + 12 to
    // x + 22, and the name takes the remaining 108 mm from x + 27.
    page.text(QRectF(x, 230, 12, 5), QStringLiteral("Setor ("));
    page.text(QRectF(x + 22, 230, 3, 5), QStringLiteral(")"));
    page.value(QRectF(x + 12, 230, 10, 5), v.paraSetorCod, font(10), Align::Center);
    page.value(QRectF(x + 27, 230, Width - 27, 5), v.paraSetorNome);
}

} // namespace

// Every kind takes its caption as the heading title, except the sector transfer, which gets its
// own title. The document's title stays design.caption in every case. Notes print only when the
// design has observations. Every kind but the recommendation shows the logo. A kind outside the
// switch gets only the heading and notes.
report::PositionedDoc LetterPage::document(LetterKind kind, const LetterValues& values)
{
    const LetterDesign& design = LetterDesign::of(kind);
    Page page;
    // The recommendation leaves the logo's place empty.
    heading(page, kind == LetterKind::SectorTransfer ? QStringLiteral("Transferência de Setor") : design.caption,
            values, kind != LetterKind::Recommendation);
    notesColumn(page, design.hasObservations ? values.obs : QString());
    switch (kind) {
    case LetterKind::Change:
        changeLetter(page, values);
        break;
    case LetterKind::Recommendation:
        recommendationLetter(page, values);
        break;
    case LetterKind::SectorTransfer:
        sectorTransferLetter(page, values);
        break;
    }
    report::PositionedDoc doc;
    doc.title = design.caption;
    // Zero margins, because every position above is already measured from the paper's edge.
    doc.page.margins = QMarginsF(0, 0, 0, 0);
    doc.formElements = page.form;
    doc.dataElements = page.data;
    return doc;
}

} // namespace letters
