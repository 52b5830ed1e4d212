/*
 * Builds the printed request for transfer letters as one positioned, data-only page that holds two
 * copies of the same block, with a cutting line between them. half() appends every element of one
 * copy, measured from a given top edge. field() makes data elements whose text is computed from a
 * named column of the row being rendered, so the layout itself holds no member values. document()
 * calls half() twice, once for the receipt copy and once for the plain copy, and then places the
 * cut line at HalfHeight.
 */
#include "RequestPage.h"

#include "TransferLetterPage.h"
#include "datastore/Conventions.h"

namespace letters {

namespace {

using report::Align;
using report::Element;
using report::ReportFont;
using report::RowContext;

// Content starts 5 mm inside the page margin, at 15 mm. Width = 210 - 30 = 180 mm, which leaves
// the block centred on a 210 mm wide sheet.
constexpr double Left = RequestPage::Margin + 5;
constexpr double Width = 210.0 - 2 * Left;
// Vertical step in mm between the 9-point text rows.
constexpr double Pitch = 4.2;

ReportFont font(double size, bool bold = false, bool underline = false)
{
    ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

// The text is produced at render time: compute looks up the column in the current row, formats
// dates with screenDate and trims everything else. The prefix is added even when the value is
// empty. name and prefix are captured by value because the element outlives this call.
Element field(const QRectF& rect, const QString& name, const ReportFont& f = font(9), const QString& prefix = {})
{
    Element e = Element::data(rect, QString(), f);
    e.compute = [name, prefix](const RowContext& row) {
        const QVariant v = row.value(name);
        const QString text =
            v.typeId() == QMetaType::QDate ? datastore::screenDate(v.toDate()) : v.toString().trimmed();
        return prefix + text;
    };
    return e;
}

// Every position is relative to y. The rows below add up to about 95.6 mm, so the upper copy at y
// = 10 ends near 105.6 mm and the lower copy at 153.5 ends near 249.1 mm.
void half(QVector<Element>& out, double y, const datastore::ChurchInfo& church,
          const datastore::CongregationInfo& congregation, bool receipt)
{
    if (!church.logo.isNull())
        out.append(Element::picture(QRectF(Left, y, 16, 16), church.logo));
    // The name stays at Left + 19 whether or not a logo is drawn, so the heading never shifts.
    out.append(Element::label(QRectF(Left + 19, y, 110, 5.5), church.igreja, font(12, true)));
    QStringList place{church.endereco, church.bairro, church.cidade, church.uf, church.cep};
    // Empty parts are dropped so the join never produces a doubled separator. With an empty bairro
    // the text becomes "endereco - cidade - uf - cep".
    place.removeAll(QString());
    Element address = Element::label(QRectF(Left + 19, y + 6, 110, 8), place.join(QStringLiteral(" - ")), font(8));
    address.wordWrap = true;
    out.append(address);
    // Right-hand column at Left + 132: captions are 12 mm wide and values Width - 144 = 36 mm, so
    // the values end exactly at Left + Width.
    const double right = Left + 132;
    const QStringList captions{QStringLiteral("Igreja:"), QStringLiteral("Distrito:"), QStringLiteral("Pastor:")};
    const QStringList values{congregation.igreja, congregation.distrito, congregation.pastor};
    for (int i = 0; i < 3; ++i) {
        out.append(Element::label(QRectF(right, y + i * 3.6, 12, 3.6), captions[i], font(8, true)));
        out.append(Element::label(QRectF(right + 12, y + i * 3.6, Width - 144, 3.6), values[i].trimmed(), font(8)));
    }
    out.append(Element::line(QPointF(Left, y + 17), QPointF(Left + Width, y + 17), 0.3));
    // The request number and the title share one row. The number is left-aligned in the first 55
    // mm and the title is centred across the full width. Only the receipt copy labels the number.
    out.append(field(QRectF(Left, y + 18.5, 55, 5), QStringLiteral("Reg"), font(9),
                     receipt ? QStringLiteral("Comprovante Pedido nº: ") : QString()));
    out.append(Element::label(QRectF(Left, y + 18.5, Width, 5), QStringLiteral("PEDIDO DE CARTA DE TRANSFERÊNCIA"),
                              font(11, true), Align::Center));

    // row is a cursor shared by reference with the lambdas below. Each call places a 16 mm caption
    // and then the value in the rest of the width w.
    double row = y + 25;
    const auto pair = [&](double x, double w, const QString& caption, const QString& name) {
        out.append(Element::label(QRectF(x, row, 16, 3.6), caption, font(8, true)));
        out.append(field(QRectF(x + 16, row, w - 16, 3.6), name, font(8)));
    };
    // Each line's widths add up to Width: 90 + 90 here, and 60 + 60 + 20 + 40 on the next line.
    pair(Left, 90, QStringLiteral("Para:"), QStringLiteral("Igreja"));
    pair(Left + 90, 90, QStringLiteral("Endereço:"), QStringLiteral("End"));
    row += 3.8;
    pair(Left, 60, QStringLiteral("Bairro:"), QStringLiteral("Bairro"));
    pair(Left + 60, 60, QStringLiteral("Cidade:"), QStringLiteral("Cidade"));
    pair(Left + 120, 20, QStringLiteral("UF:"), QStringLiteral("Uf"));
    pair(Left + 140, 40, QStringLiteral("CEP:"), QStringLiteral("Cep"));
    row += 3.8;
    pair(Left, 90, QStringLiteral("Distrito:"), QStringLiteral("Distrito"));
    pair(Left + 90, 90, QStringLiteral("Orgão:"), QStringLiteral("Orgao"));
    row += 6;
    out.append(Element::label(QRectF(Left, row, Width, Pitch), QStringLiteral("Saudações;"), font(9)));
    row += Pitch;
    out.append(Element::label(
        QRectF(Left, row, Width, Pitch),
        QStringLiteral("Solicitamos que nos envie a(s) carta(s) de transferência do(s) seguinte(s) membro(s):"),
        font(9)));
    row += Pitch + 2;

    // Date columns start at Left + 110, with baptism 32 mm further right, past the 90 mm name
    // column that begins at Left + 18.
    const double dates = Left + 110;
    out.append(Element::label(QRectF(Left + 18, row, 80, Pitch), QStringLiteral("Nome:"), font(9, true, true)));
    out.append(Element::label(QRectF(dates, row, 30, Pitch), QStringLiteral("Data Nasc."), font(9, true, true)));
    out.append(Element::label(QRectF(dates + 32, row, 30, Pitch), QStringLiteral("Data Batismo"), font(9, true, true)));
    row += Pitch;
    // An empty caption skips the label in the 18 mm caption column. Each call advances the cursor
    // by one Pitch.
    const auto person = [&](const QString& caption, const QString& name, const QString& birth, const QString& baptism) {
        if (!caption.isEmpty())
            out.append(Element::label(QRectF(Left, row, 18, Pitch), caption, font(9, true)));
        out.append(field(QRectF(Left + 18, row, 90, Pitch), name));
        out.append(field(QRectF(dates, row, 30, Pitch), birth));
        out.append(field(QRectF(dates + 32, row, 30, Pitch), baptism));
        row += Pitch;
    };
    person({}, QStringLiteral("Nome"), QStringLiteral("DataNasc"), QStringLiteral("DataBat"));
    person(QStringLiteral("Conjugê:"), QStringLiteral("Conjuge"), QStringLiteral("ConjDtNas"),
           QStringLiteral("ConjDtBat"));
    // "Filhos:" goes on the row of the first child, because the child rows below pass no caption
    // of their own.
    out.append(Element::label(QRectF(Left, row, 18, Pitch), QStringLiteral("Filhos:"), font(9, true)));
    // Five child rows, bound to the columns Filho1..Filho5 with matching F<n>DtNas and F<n>DtBat
    // dates.
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        person({}, QStringLiteral("Filho") + n, QStringLiteral("F%1DtNas").arg(n), QStringLiteral("F%1DtBat").arg(n));
    }
    row += 6;
    out.append(Element::label(QRectF(Left, row, 28, Pitch), QStringLiteral("Data do Pedido:"), font(9, true)));
    out.append(field(QRectF(Left + 28, row, 30, Pitch), QStringLiteral("DataPed")));
    // The secretary's signature line is 70 mm long and ends at the right edge, 3 mm below the
    // request date.
    const double x = Left + Width - 70;
    out.append(Element::line(QPointF(x, row + 3), QPointF(Left + Width, row + 3), 0.2));
    out.append(Element::label(QRectF(x, row + 3.5, 70, 4), QStringLiteral("Secretario(a)"), font(8), Align::Center));
}

} // namespace

// The bottom margin is 0 so the lower copy fits on the sheet. DataOnly mode renders only
// dataElements, which is why both copies and the cut line are added there.
report::PositionedDoc RequestPage::document(const datastore::ChurchInfo& church,
                                            const datastore::CongregationInfo& congregation)
{
    report::PositionedDoc doc;
    doc.title = QStringLiteral("Pedido de Carta de Transferência");
    doc.page.margins = QMarginsF(Margin, Margin, Margin, 0);
    doc.mode = report::PositionedDoc::Mode::DataOnly;
    half(doc.dataElements, Margin, church, congregation, true);
    half(doc.dataElements, HalfHeight + Margin / 2, church, congregation, false);
    // The 4 mm high cut line starts at HalfHeight - 2, so it is centred on the sheet's midline.
    // cutLine builds its text to fill Width in the given font.
    doc.dataElements.append(
        Element::label(QRectF(Left, HalfHeight - 2, Width, 4), TransferLetterPage::cutLine(Width, font(10)), font(10)));
    return doc;
}

} // namespace letters
