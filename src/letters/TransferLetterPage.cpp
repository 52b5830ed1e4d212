/*
 * Lays out one A4 page of a transfer letter as positioned report elements: three stacked sections
 * (receipt, letter, confirmation), each opening with the same church heading, with dashed cutting
 * lines between them. Every element is data, so each row the report runs over fills its fields
 * through compute callbacks that join fixed words with formatted row values. The Section helper
 * keeps a running vertical position in millimetres, appending each line at it and advancing by
 * that line's height. SendingChurch::read gathers the heading's church and its one-line address
 * beforehand.
 */
#include "TransferLetterPage.h"

#include "datastore/Conventions.h"
#include "platform/db/Database.h"
#include "platform/report/TextMeasurer.h"

namespace letters {

namespace {

using report::Align;
using report::Element;
using report::ReportFont;
using report::RowContext;

// Printable width in millimetres: the A4 width of 210 minus two 20 mm margins gives 170.
constexpr double Width = 210.0 - 2 * TransferLetterPage::Margin;
constexpr double Left = TransferLetterPage::Margin;
// Vertical step, in millimetres, of one body line of 9-point text.
constexpr double BodyPitch = 4.0;

ReportFont font(double size, bool bold = false)
{
    ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// Formats one field for printing. Dates use the shared screen format, and doubles print with no
// decimals (3.0 gives "3", 2.6 rounds to "3", a null double gives empty). Anything else is trimmed
// text.
QString text(const RowContext& row, const QString& field)
{
    const QVariant v = row.value(field);
    if (v.typeId() == QMetaType::QDate)
        return datastore::screenDate(v.toDate());
    if (v.typeId() == QMetaType::Double) // minutes and vote numbers are whole
        return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
    return v.toString().trimmed();
}

// A line of fixed words with the row's values between them: {"Data:", "DataAss", " e ..."}; odd items are fields.
Element mixed(const QRectF& rect, const QStringList& parts, const ReportFont& f = font(9), bool wrap = false)
{
    Element e = Element::data(rect, QString(), f);
    // The lambda captures its own copy of parts, so the element outlives the caller's list. With
    // {"de: ", "DataAta", ", ..."}, index 1 becomes the row's DataAta while indices 0 and 2 print
    // as written.
    e.compute = [parts](const RowContext& row) {
        QString out;
        for (int i = 0; i < parts.size(); ++i)
            out += i % 2 ? text(row, parts[i]) : parts[i];
        return out;
    };
    e.wordWrap = wrap;
    return e;
}

// Holds the output vector by reference and the cursor y. Each method appends at y and then moves y
// down by the height it used, so the order of calls is the order top to bottom.
struct Section {
    QVector<Element>& out;
    double y; // where the next line goes

    void fixed(const QString& t, double height = BodyPitch, const ReportFont& f = font(9), bool wrap = false)
    {
        Element e = Element::label(QRectF(Left, y, Width, height), t, f);
        e.wordWrap = wrap;
        out.append(e);
        y += height;
    }
    void line(const QStringList& parts, double height = BodyPitch)
    {
        // Lines given more than one pitch of height wrap their text.
        out.append(mixed(QRectF(Left, y, Width, height), parts, font(9), height > BodyPitch));
        y += height;
    }
    // Words, then the member's name in bold right after them.
    void named(const QString& words)
    {
        const ReportFont f = font(9);
        // The words are measured with a trailing space, so the bold name starts one space after
        // them.
        const double w = report::TextMeasurer::instance().width(words + u' ', f);
        out.append(Element::label(QRectF(Left, y, w, BodyPitch), words, f));
        out.append(Element::data(QRectF(Left + w, y, Width - w, BodyPitch), QStringLiteral("Nome"), font(9, true)));
        y += BodyPitch;
    }
    // Draws a 70 mm rule flush right, 4 mm below the cursor, with the caption centred under it.
    // The cursor ends at the rule, not below the caption.
    void signature()
    {
        y += 4;
        const double x = Left + Width - 70;
        out.append(Element::line(QPointF(x, y), QPointF(Left + Width, y), 0.2));
        out.append(Element::label(QRectF(x, y + 0.5, 70, 4), QStringLiteral("Secretario(a)"), font(8), Align::Center));
    }
};

// Draws the shared heading from y down: the title, an optional logo, the church name and wrapped
// address, the number line, a rule at y+17, and two 8-point lines of the destination church's
// fields at y+18 and y+21.6. Callers start their body at y+27.
void heading(QVector<Element>& out, double y, const SendingChurch& s, const QString& numberCaption)
{
    out.append(Element::label(QRectF(Left, y, 75, 6), QStringLiteral("CARTA DE TRANSFERÊNCIA"), font(12, true)));
    if (!s.church.logo.isNull())
        out.append(Element::picture(QRectF(Left + 78, y, 16, 16), s.church.logo));
    out.append(Element::label(QRectF(Left + 97, y, Width - 97, 5), s.church.igreja, font(10, true)));
    Element address = Element::label(QRectF(Left + 97, y + 5.5, Width - 97, 8), s.address, font(8));
    address.wordWrap = true;
    out.append(address);
    // The letter itself carries its number without a caption.
    out.append(mixed(QRectF(Left, y + 8, 75, 5), {numberCaption, QStringLiteral("Reg")}, font(9, true)));
    out.append(Element::line(QPointF(Left, y + 17), QPointF(Left + Width, y + 17), 0.3));
    const QStringList first{QStringLiteral("Para: "),   QStringLiteral("Igreja"),      QStringLiteral("   Endereço: "),
                            QStringLiteral("Endereco"), QStringLiteral("   Bairro: "), QStringLiteral("Bairro")};
    const QStringList second{QStringLiteral("Cidade: "),      QStringLiteral("Cidade"),
                             QStringLiteral("   UF: "),       QStringLiteral("Uf"),
                             QStringLiteral("   CEP: "),      QStringLiteral("Cep"),
                             QStringLiteral("   Distrito: "), QStringLiteral("Distrito"),
                             QStringLiteral("   Orgão: "),    QStringLiteral("Orgao")};
    out.append(mixed(QRectF(Left, y + 18, Width, 3.6), first, font(8)));
    out.append(mixed(QRectF(Left, y + 21.6, Width, 3.6), second, font(8)));
}

// Shared by the receipt and the letter. The letter appends a phrase at index 6, which is even and
// so prints as fixed text.
const QStringList kDates{QStringLiteral("Data Nasc.: "),
                         QStringLiteral("DataNasc"),
                         QStringLiteral("   Batizado em: "),
                         QStringLiteral("DataBats"),
                         QStringLiteral("   recebido nesta igreja em: "),
                         QStringLiteral("DataAdm")};

void receipt(QVector<Element>& out, double y, const SendingChurch& s)
{
    heading(out, y, s, QStringLiteral("Comprovante de envio nº: "));
    Section b{out, y + 27};
    b.line({QStringLiteral("Depois da aprovação da igreja reunida em assembléia no dia: "), QStringLiteral("DataAss"),
            QStringLiteral(" e mediante o voto nr.: "), QStringLiteral("Voto"), QStringLiteral(" da Ata nr.: "),
            QStringLiteral("Ata")});
    b.line({QStringLiteral("de: "), QStringLiteral("DataAta"),
            QStringLiteral(", estamos enviando Carta de Transferência de:")});
    // The member's name takes its own bold line. Section has no helper for a line that is only a
    // field, so the cursor is advanced by hand.
    b.out.append(Element::data(QRectF(Left, b.y, Width, BodyPitch), QStringLiteral("Nome"), font(9, true)));
    b.y += BodyPitch;
    b.line(kDates);
    b.line({QStringLiteral("Data da remessa da carta: "), QStringLiteral("DataEnvio")});
    b.signature();
}

void letter(QVector<Element>& out, double y, const SendingChurch& s)
{
    heading(out, y, s, QString());
    Section b{out, y + 27};
    b.fixed(QStringLiteral("Saudações:"));
    b.named(QStringLiteral("Considerando que o(a) irmão(ã):"));
    QStringList dates = kDates;
    dates.append(QStringLiteral(" solicitou por vosso intermédio"));
    b.line(dates);
    b.fixed(QStringLiteral("sua transferência para doravante desfrutar do vosso convívio amigo e cristão, cabe-nos "
                           "informar que o(a) referido(a) irmão(ã),"),
            2 * BodyPitch, font(9), true);
    b.fixed(QStringLiteral("até a presente data, tem sido muito estimado(a) e querido(a) por esta igreja, o que "
                           "levou-a em sua reunião de assembléia"),
            2 * BodyPitch, font(9), true);
    b.line({QStringLiteral("ocorrida no dia: "), QStringLiteral("DataAss"),
            QStringLiteral(" recomendá-lo(a) como membro desta igreja.")});
    b.fixed(QStringLiteral("Solicitamos, gentilmente, que logo após a aceitação do(a) mesmo(a) por essa igreja, nos "
                           "envie a confirmação que segue em anexo, a fim de completarmos o Processo de "
                           "Transferência em nossos registros.\nPor vossa atenção somos profundamente agradecidos."),
            3 * BodyPitch, font(9), true);
    // Pulls the cursor up 3 mm against the 4 mm gap that signature adds, so the rule sits 1 mm
    // below the last paragraph.
    b.y -= 3;
    b.signature();
}

void confirmation(QVector<Element>& out, double y, const SendingChurch& s)
{
    heading(out, y, s, QStringLiteral("Confirmação nº: "));
    Section b{out, y + 27};
    b.fixed(QStringLiteral("Saudações:"));
    b.named(QStringLiteral("Prazeirosamente comunicamos a essa igreja, que o(a) irmão(ã):"));
    b.fixed(QStringLiteral("foi aceito como membro de nossa igreja em reunião de assembléia no dia _____/____/_______ "
                           "e por conseguinte a partir desta data, passou a fazer parte dos nossos registros, "
                           "portanto deixará de figurar nos vossos.\n\nDesejosos de vossa prosperidade em tudo, "
                           "findamos colocando-nos à vossa disposição para servi-los."),
            4 * BodyPitch, font(9), true);
    b.y += 2;
    // The date blank is appended directly without moving y, so it spans y+1 to y+5 on the left
    // while the signature rule, drawn at y+4, sits on the same band to the right.
    out.append(
        Element::label(QRectF(Left, b.y + 1, 70, BodyPitch), QStringLiteral("Data: _____/_____/_______"), font(9)));
    b.signature();
}

} // namespace

// Reads the congregation's TbIgr2 row keyed by reg2 one field per lookup. Neighbourhood, city and
// state are resolved through their code tables. Empty parts are dropped before the join, so a
// missing postal code leaves no dangling " - ".
SendingChurch SendingChurch::read(db::Database& db, int reg2)
{
    SendingChurch s;
    s.church = datastore::ChurchHeader::church(db);
    const auto field = [&](const char* name) {
        return db.lookup(QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), reg2, QLatin1String(name));
    };
    s.congregation = field("Igreja").toString().trimmed();
    const QVariant bairro = field("CdBairro");
    const QVariant cidade = field("CdCidade");
    QStringList parts{
        field("Endereco").toString().trimmed(),
        db.lookup(QStringLiteral("TbBairro"), QStringLiteral("CodBairr"), bairro, QStringLiteral("Bairro"))
            .toString()
            .trimmed(),
        db.lookup(QStringLiteral("TbCidade"), QStringLiteral("CdCidade"), cidade, QStringLiteral("Cidade"))
            .toString()
            .trimmed(),
        db.lookup(QStringLiteral("TbCidade"), QStringLiteral("CdCidade"), cidade, QStringLiteral("UF"))
            .toString()
            .trimmed(),
        field("Cep").toString().trimmed()};
    parts.removeAll(QString());
    s.address = parts.join(QStringLiteral(" - "));
    return s;
}

// Grows the line one dash-and-two-spaces unit at a time while the longer line still fits, so the
// result never exceeds width. If a single unit does not fit, the result is empty.
QString TransferLetterPage::cutLine(double width, const ReportFont& f)
{
    const report::TextMeasurer& m = report::TextMeasurer::instance();
    QString line;
    while (m.width(line + QStringLiteral("-  "), f) <= width)
        line += QStringLiteral("-  ");
    return line;
}

report::PositionedDoc TransferLetterPage::document(const SendingChurch& sender)
{
    report::PositionedDoc doc;
    doc.title = QStringLiteral("Carta de Transferência");
    doc.page.margins = QMarginsF(Margin, Margin, Margin, Margin);
    doc.mode = report::PositionedDoc::Mode::DataOnly; // plain paper: everything is data
    QVector<Element>& out = doc.dataElements;
    // Sections start at the top margin and every SectionHeight below it: (297 − 40) / 3 ≈ 85.67 mm
    // each.
    receipt(out, Margin, sender);
    letter(out, Margin + SectionHeight, sender);
    confirmation(out, Margin + 2 * SectionHeight, sender);
    const QString cut = cutLine(Width, font(10));
    // Two cut lines, one at each boundary between the three sections, each raised 2.5 mm so that
    // its 4 mm box straddles the boundary.
    for (int i = 1; i < 3; ++i)
        out.append(Element::label(QRectF(Left, Margin + i * SectionHeight - 2.5, Width, 4), cut, font(10)));
    return doc;
}

} // namespace letters
