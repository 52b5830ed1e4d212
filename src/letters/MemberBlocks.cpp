/*
 * Defines the "Ficha de Membro 2" banded report. A page header carries the congregation's logo,
 * name and address, with the title between two rules. A detail band of BlockHeight holds
 * underlined captions and data fields, which name the row's columns. document() wraps the member
 * rows in AtLeastOneRow and passes them, with the definition, to BandLayout::layout.
 */
#include "MemberBlocks.h"

#include "platform/report/BandLayout.h"

namespace letters {

namespace {

using report::Element;

report::ReportFont font(double size = 8, bool bold = false, bool underline = false)
{
    report::ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

void caption(report::Band& band, double top, double left, const QString& text)
{
    // The caption's width is estimated from its length at 1.7 mm per character plus 2; for
    // example, "Nome" gets 8.8 mm.
    band.add(Element::label(QRectF(left, top, text.size() * 1.7 + 2, 3.8), text, font(8, false, true)));
}

void value(report::Band& band, double top, double left, double width, const QString& field,
           report::Align align = report::Align::Left, const QString& format = {})
{
    // Every value is 3.8 mm tall and 8 points. The format, such as "00000" or "dd/MM/yyyy", is
    // passed through with the field's name.
    band.add(Element::data(QRectF(left, top, width, 3.8), field, font(), align, format));
}

// One empty row, so a search that found nobody still shows its empty block.
class AtLeastOneRow : public report::RowSource {
public:
    explicit AtLeastOneRow(const report::RowSource& rows) : m_rows(rows) {}
    // An empty source still reports one row.
    int rowCount() const override { return std::max(1, m_rows.rowCount()); }
    QVariant value(int row, const QString& field) const override
    {
        // For that placeholder row, every field is a null QVariant.
        return m_rows.rowCount() ? m_rows.value(row, field) : QVariant();
    }

private:
    const report::RowSource& m_rows;
};

} // namespace

report::ReportDef MemberBlocks::definition(const Congregation& c, const QDateTime& printedAt)
{
    report::ReportDef def;
    def.title = QStringLiteral("Ficha de Membro 2");
    def.printedAt = printedAt;
    def.page.paper = QPageSize::Letter;
    def.page.margins = QMarginsF(10, 10, 10, 15);

    report::Band header;
    header.type = report::Band::Type::PageHeader;
    // 25.1 mm, so the second rule at 18.5 + 6.6 lies on the band's bottom edge.
    header.height = 18.5 + 6.6;
    if (!c.logo.isNull())
        header.add(Element::picture(QRectF(0, 0, 15.9, 15.9), c.logo));
    header.add(Element::label(QRectF(18.3, 0.5, 150, 5.5), c.igreja, font(12)));
    header.add(Element::label(QRectF(18.3, 6.6, 73, 3.8), c.endereco));
    header.add(Element::label(QRectF(92.3, 6.6, 80, 3.8), c.bairro));
    header.add(Element::label(QRectF(18.3, 10.8, 73, 3.8), c.cidade));
    header.add(Element::label(QRectF(92.1, 10.8, 9, 3.8), c.uf));
    header.add(Element::label(QRectF(102.4, 10.8, 30, 3.8), c.cep));
    // 215.9 mm of Letter paper less the 10 mm left and right margins gives 195.9 mm, the printable
    // width used by the rules, title and separator.
    const double width = 215.9 - 20;
    header.add(Element::line(QPointF(0, 18.5), QPointF(width, 18.5), 0.3));
    header.add(Element::label(QRectF(0, 19.6, width, 4.6), QStringLiteral("FICHA DE MEMBROS"), font(10, true),
                              report::Align::Center));
    header.add(Element::line(QPointF(0, 18.5 + 6.6), QPointF(width, 18.5 + 6.6), 0.3));
    def.bands.append(header);

    report::Band block;
    block.type = report::Band::Type::Detail;
    block.height = BlockHeight;
    caption(block, 2.1, 0, QStringLiteral("Nome"));
    value(block, 2.1, 8.2, 108, QStringLiteral("Nome"));
    caption(block, 2.1, 118.8, QStringLiteral("Estado Civil:"));
    value(block, 2.1, 135.2, 19, QStringLiteral("Estado_Civil"));
    caption(block, 2.1, 154.8, QStringLiteral("Registro"));
    // Right-aligned and zero-padded to five digits by the "00000" format.
    value(block, 2.1, 165.5, 12, QStringLiteral("Registro"), report::Align::Right, QStringLiteral("00000"));

    caption(block, 6.3, 0, QStringLiteral("Endereço:"));
    value(block, 6.3, 14.0, 104, QStringLiteral("Endereco"));
    caption(block, 6.3, 118.5, QStringLiteral("Bairro:"));
    value(block, 6.3, 128.3, 36, QStringLiteral("Bair_ro"));
    caption(block, 6.3, 165.1, QStringLiteral("CEP:"));
    value(block, 6.3, 172.0, 23, QStringLiteral("Cep"));

    caption(block, 10.6, 0, QStringLiteral("Naturalidade:"));
    Element born = Element::data(QRectF(17.7, 10.6, 56, 3.8), QString(), font());
    // The birthplace is computed rather than read. It is empty when Registro is null, as on
    // AtLeastOneRow's placeholder row, so an empty block shows no lone " - ". Otherwise it reads
    // "Cid_Nasc - UF_CidNas".
    born.compute = [](const report::RowContext& row) {
        if (row.value(QStringLiteral("Registro")).isNull())
            return QString();
        return row.value(QStringLiteral("Cid_Nasc")).toString() + QStringLiteral(" - ") +
               row.value(QStringLiteral("UF_CidNas")).toString();
    };
    block.add(born);
    caption(block, 10.6, 74.6, QStringLiteral("Identidade:"));
    value(block, 10.6, 89.4, 50, QStringLiteral("RGI"));
    caption(block, 10.6, 140.5, QStringLiteral("C.P.F.:"));
    value(block, 10.6, 150.0, 45, QStringLiteral("CPF"));

    caption(block, 14.8, 0, QStringLiteral("Fone"));
    value(block, 14.8, 8.5, 44, QStringLiteral("Fone"));
    caption(block, 14.8, 52.9, QStringLiteral("Celular:"));
    value(block, 14.8, 63.5, 35, QStringLiteral("Celular"));
    caption(block, 14.8, 99.5, QStringLiteral("Data Batismo:"));
    value(block, 14.8, 118.0, 31, QStringLiteral("DataBatismo"), report::Align::Left, QStringLiteral("dd/MM/yyyy"));
    caption(block, 14.8, 150.3, QStringLiteral("Data Admissão:"));
    value(block, 14.8, 171.4, 24, QStringLiteral("DataAdmissao"), report::Align::Left, QStringLiteral("dd/MM/yyyy"));

    caption(block, 19.1, 0, QStringLiteral("Profissão:"));
    value(block, 19.1, 14.3, 44, QStringLiteral("Profis_sao"));
    caption(block, 19.1, 59.3, QStringLiteral("Mãe:"));
    value(block, 19.1, 66.9, 57, QStringLiteral("Mae"));
    caption(block, 19.1, 124.9, QStringLiteral("Pai:"));
    value(block, 19.1, 130.7, 65, QStringLiteral("Pai"));
    // The separator sits 0.2 mm above the block's bottom, so consecutive blocks are divided by one
    // rule.
    block.add(Element::line(QPointF(0, BlockHeight - 0.2), QPointF(width, BlockHeight - 0.2), 0.2));
    def.bands.append(block);
    return def;
}

report::RenderedDocument MemberBlocks::document(const Congregation& congregation, const report::RowSource& members,
                                                const QDateTime& printedAt)
{
    // The wrapper refers to `members` and is used only within this call.
    const AtLeastOneRow rows(members);
    return report::BandLayout::layout(definition(congregation, printedAt), rows);
}

} // namespace letters
