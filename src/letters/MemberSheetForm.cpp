/*
 * Draws the blank record-sheet form as vector elements measured from the block's top-left corner.
 * The elements are an outer frame, the title, a dotted number line, the photo box, captioned rules
 * for each field, the expedition table, the admission captions, and the address and phone lines.
 * Drawing collects the elements, and take() hands them over once at the end. The worker kind
 * changes the title, drops the photo's captions, adds the presentation line and moves the lines
 * under it. These tops repeat the ones in kSlots and MemberSheet::definition, so each must change
 * with the others.
 */
#include "MemberSheet.h"

namespace letters {

namespace {

using report::Element;
using report::ReportFont;

constexpr double Pen = 0.2;
// For example, the Nome caption at 22.5 puts its rule at 26.9, under the value written at 22.5.
constexpr double RuleDrop = 4.4; // mm from a line's top to the rule its value sits on

ReportFont captionFont(double size = 8, bool bold = false)
{
    ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

class Drawing {
public:
    void caption(double top, double left, const QString& text, double size = 8)
    {
        // The caption sits 0.8 mm below `top`, 4 mm tall. Its width is estimated as 2 mm per
        // character plus 2.
        m_out.append(Element::label(QRectF(left, top + 0.8, text.size() * 2.0 + 2, 4), text, captionFont(size)));
    }
    // A caption at the left of its value, then the rule the value is written on, up to `right`.
    void field(double top, double left, const QString& text, double valueLeft, double right)
    {
        caption(top, left, text);
        // The rule starts 1 mm before the value's left edge, so the value does not begin right at
        // the rule's end.
        rule(top + RuleDrop, valueLeft - 1, right);
    }
    void rule(double y, double from, double to, report::LineStyle style = report::LineStyle::Solid)
    {
        Element line = Element::line(QPointF(from, y), QPointF(to, y), Pen);
        line.penStyle = style;
        m_out.append(line);
    }
    void box(const QRectF& rect, double pen = Pen) { m_out.append(Element::box(rect, pen)); }
    void centred(const QRectF& rect, const QString& text, const ReportFont& font)
    {
        m_out.append(Element::label(rect, text, font, report::Align::Center));
    }
    // The elements are moved out, so this is called once, after all drawing.
    QVector<Element> take() { return std::move(m_out); }

private:
    QVector<Element> m_out;
};

} // namespace

QVector<Element> MemberSheet::formElements(Kind kind)
{
    const bool worker = kind == Kind::Worker;
    const double w = FormWidth;
    Drawing d;
    // The outer frame takes a 0.4 pen, twice the width of the other lines.
    d.box(QRectF(0, 0, w, FormHeight), 0.4);

    ReportFont title = captionFont(13, true);
    title.underline = true;
    d.centred(QRectF(84, 8, 70, 6), worker ? QStringLiteral("FICHA DE COOPERADOR") : QStringLiteral("FICHA DE MEMBRO"),
              title);
    d.caption(2.5, 150, QStringLiteral("Nº"), 9);
    // w - 3 = 181.2 mm is the right end shared by the full-width rules.
    d.rule(6.6, 156, w - 3, report::LineStyle::Dotted);
    // The 16.8 x 21.8 mm box around the photograph, which definition() insets by 1 mm.
    d.box(QRectF(158.8, 15.9, 16.8, 21.8));
    if (!worker) {
        d.centred(QRectF(158.8, 21.5, 16.8, 4), QStringLiteral("FOTO"), captionFont(8));
        d.centred(QRectF(158.8, 26, 16.8, 4), QStringLiteral("2 X 2"), captionFont(8));
    }

    d.field(22.5, 3, QStringLiteral("Nome"), 19.1, 156);
    d.field(28.8, 3, QStringLiteral("Pai"), 19.1, 156);
    d.field(34.9, 3, QStringLiteral("Mãe"), 19.1, 156);
    d.field(41.0, 3, QStringLiteral("Data do Nasc."), 29.4, 57);
    d.field(41.0, 59, QStringLiteral("Est. Civil"), 75.9, 109);
    d.field(41.0, 111, QStringLiteral("Bat. Espirito Santo"), 142.3, w - 3);
    d.field(47.6, 3, QStringLiteral("Natural da Cidade"), 32.5, 80);
    d.field(47.6, 81, QStringLiteral("Estado"), 92.3, 108);
    d.field(47.4, 111, QStringLiteral("Nacional."), 128.1, w - 3);

    // The worker sheet raises schooling by 1.4 mm to make room for the presentation line at 60.6.
    const double schooling = worker ? 54.2 : 55.6;
    d.field(schooling, 3, QStringLiteral("Escolaridade"), 26.7, 55);
    d.field(schooling, 56, QStringLiteral("Profissção"), 69.3, 110);
    if (worker) {
        d.caption(60.6, 3, QStringLiteral("Loca e Data da Apresentação"));
        // The rule lies at 65.0 from 44.8, just before the consecration date written at 45.8.
        d.rule(60.6 + RuleDrop, 44.8, 110);
    }

    // The expedition table at the right: "Nº" and "Congregação" over "Setor" and the congregation's name.
    d.caption(52.0, 112, QStringLiteral("Data de Expedição"));
    // Two rows 5.5 mm tall, at 57 and 62.5, split at 132 into a 20 mm cell and one running to
    // 181.2.
    d.box(QRectF(112, 57.0, 20, 5.5));
    d.box(QRectF(132, 57.0, w - 3 - 132, 5.5));
    d.box(QRectF(112, 62.5, 20, 5.5));
    d.box(QRectF(132, 62.5, w - 3 - 132, 5.5));
    d.caption(57.0, 113, QStringLiteral("Nº"));
    d.caption(57.0, 133, QStringLiteral("Congregação"));
    d.caption(62.5, 113, QStringLiteral("Setor"));

    const double documents = worker ? 66.1 : 65.6;
    d.field(documents, 3, QStringLiteral("R.G."), 16.9, 55);
    d.field(documents, 56, QStringLiteral("CPF"), 65.6, 110);

    // The ministry is written above its rule, the baptism's values above theirs, each caption under its rule.
    const double ministry = worker ? 71.2 : 70.9;
    d.caption(ministry, 3, QStringLiteral("Minist./Igreja"));
    d.rule(ministry + RuleDrop, 26, w - 3);
    const double baptism = worker ? 72.0 : 76.2;
    // For a member, max(76.2, 70.9) + 4.4 gives 80.6. For a worker, max(72.0, 71.2) + 4.4 + 2.2
    // gives 78.6, where no rule is drawn and the captions go 1.2 mm above it.
    const double baptismRule = std::max(baptism, ministry) + RuleDrop + (worker ? 2.2 : 0);
    if (!worker)
        d.rule(baptismRule, 3, w - 3);
    // Member captions hang 0.1 mm under their rule, while worker captions start at 77.4.
    const double under = worker ? baptismRule - 1.2 : baptismRule + 0.1;
    d.caption(under, 10.6, QStringLiteral("Data do Batismo"), 6);
    d.caption(under, 69.8, QStringLiteral("Lugar do Batismo"), 6);
    d.caption(under, 115.1, QStringLiteral("Cidade"), 6);
    d.caption(under, worker ? 154.5 : 150.3, QStringLiteral("Estado"), 6);

    const double boxes = worker ? 82.5 : 86.8;
    // Moving 0.8 mm up cancels caption()'s 0.8 mm drop, so these captions start level with the
    // boxes.
    d.caption(boxes - 0.8, 3, QStringLiteral("Adimitido na igreja por"));
    d.caption(boxes - 0.8, 48.7, QStringLiteral("Batismo"));
    d.caption(boxes - 0.8, 72.5, QStringLiteral("Carta de Mudança"));
    d.caption(boxes - 0.8, 112.7, QStringLiteral("Aclamação em"));
    // The short rule under the acclamation date, then a full rule closing the admission line.
    d.rule(boxes + 3.5, 135, 170);
    d.rule(boxes + 4.6, 3, w - 3);

    const double address = worker ? 88.4 : 92.1;
    d.rule(address + RuleDrop, 10, w - 3);
    // The captions start 0.2 mm under the rule after caption()'s drop, so each value sits above
    // its rule and its 6-point caption below.
    d.caption(address + RuleDrop - 0.6, 10.6, QStringLiteral("Endereço"), 6);
    d.caption(address + RuleDrop - 0.6, 95.2, QStringLiteral("Bairro"), 6);
    d.caption(address + RuleDrop - 0.6, 133.3, QStringLiteral("Cidade"), 6);

    const double phone = worker ? 95.2 : 99.5;
    d.field(phone, 3, QStringLiteral("CEP"), 17.7, 100);
    d.field(phone, 110, QStringLiteral("Fone"), 122.8, w - 3);
    return d.take();
}

} // namespace letters
