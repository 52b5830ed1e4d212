/*
 * Lays out a presentation letter as a banded report. A single growing detail band holds the church
 * heading, the title, the print time, the member's fields as caption/value pairs, the greeting and
 * the justified body text. A page-footer band places up to three signature columns. signatures
 * reads the pastor, secretary and treasurer from TbIgr. document lays the bands out over a one-row
 * source, so the detail band renders once.
 */
#include "PresentationLetter.h"

#include "LetterHeading.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"

namespace letters {

namespace {

using report::Element;

report::ReportFont arial(double size, bool bold = false)
{
    // Only the size and weight are set; every other font field keeps its ReportFont default.
    report::ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// A caption and its value on one line; returns where the next pair starts.
double pair(report::Band& band, double y, double x, const QString& caption, const QString& value, double valueWidth)
{
    // The caption width is estimated at 2.1 per character plus 2. For example, "Nome:" gives 5 *
    // 2.1 + 2 = 12.5, so with a value width of 95 the next pair starts at 12.5 + 95 + 3 = 110.5.
    const double captionWidth = caption.size() * 2.1 + 2;
    band.add(Element::label(QRectF(x, y, captionWidth, 4.6), caption, arial(10, true)));
    band.add(Element::label(QRectF(x + captionWidth, y, valueWidth, 4.6), value, arial(10)));
    return x + captionWidth + valueWidth + 3;
}

} // namespace

QList<PresentationLetter::Signature> PresentationLetter::signatures(db::Database& db)
{
    db::Table profile(db, QStringLiteral("TbIgr"));
    // Fields are read from whatever row the table is on after opening.
    profile.open();
    const auto text = [&](const char* field) { return profile.asString(QLatin1String(field)); };
    // The pastor's caption comes from FunPst; the other two captions are fixed.
    return {{text("Pastor"), text("FunPst"), text("FonePst")},
            {text("Secretario"), QStringLiteral("Secretario(a)"), text("FoneSecr")},
            {text("Tesoureiro"), QStringLiteral("Tesoureiro(a)"), text("FoneTes")}};
}

report::RenderedDocument PresentationLetter::document(const datastore::ChurchInfo& church,
                                                      const QList<Signature>& signatures, const Member& m,
                                                      const QString& saudacao, const QString& text,
                                                      const QDateTime& printedAt)
{
    report::ReportDef def;
    def.title = QStringLiteral("Carta de Apresentação");
    def.printedAt = printedAt;
    def.page = LetterHeading::letterPage();
    // Usable width is 210 - 50 = 160, so each signature column is 160 / 3, about 53.3 wide.
    const double width = 210 - 50;

    report::Band band;
    band.type = report::Band::Type::Detail;
    band.height = 0;
    band.canGrow = true;
    double y = LetterHeading::add(band, church, width) + 6;
    band.add(Element::label(QRectF(0, y, width, 8), QStringLiteral("Carta de Apresentação"), arial(16, true),
                            report::Align::Center));
    y += 12;
    band.add(Element::label(QRectF(0, y, width, 4.6), printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")), arial(10),
                            report::Align::Right));
    y += 9;
    // The inner call places the name and returns where "Data Admissão:" starts.
    pair(band, y, pair(band, y, 0, QStringLiteral("Nome:"), m.nome, 95), QStringLiteral("Data Admissão:"),
         m.dataAdmissao, 22);
    y += 6;
    pair(band, y, 0, QStringLiteral("End.:"), m.endereco, 140);
    y += 6;
    pair(band, y, pair(band, y, 0, QStringLiteral("Municipio:"), m.municipio, 80), QStringLiteral("UF:"), m.uf, 10);
    y += 6;
    double x = pair(band, y, 0, QStringLiteral("CPF:"), m.cpf, 32);
    x = pair(band, y, x, QStringLiteral("RG:"), m.rg, 32);
    pair(band, y, x, QStringLiteral("Fone:"), m.fone, 30);
    y += 12;
    band.add(Element::label(QRectF(0, y, width, 4.6), saudacao, arial(10)));
    y += 9;
    Element body = Element::label(QRectF(0, y, width, 4.6), text, arial(10), report::Align::Justify);
    body.wordWrap = true;
    body.canGrow = true;
    band.add(body);
    // The band ends at the body's first line; the body's canGrow lets longer text extend it.
    band.height = y + 4.6;
    def.bands.append(band);

    // The signatures close the letter at the foot of the page.
    report::Band foot;
    foot.type = report::Band::Type::PageFooter;
    foot.height = 22;
    const double column = width / 3;
    // At most three signatures are drawn. Fewer leave the remaining columns blank.
    for (int i = 0; i < signatures.size() && i < 3; ++i) {
        const Signature& s = signatures[i];
        const double left = i * column;
        foot.add(Element::label(QRectF(left, 0, column, 4),
                                QStringLiteral("-----------------------------------------------"), arial(8),
                                report::Align::Center));
        foot.add(Element::label(QRectF(left, 5, column, 4.6), s.name, arial(10), report::Align::Center));
        foot.add(Element::label(QRectF(left, 10, column, 4.6), s.caption, arial(9), report::Align::Center));
        foot.add(Element::label(QRectF(left, 15, column, 4.6), s.phone, arial(9), report::Align::Center));
    }
    def.bands.append(foot);
    const report::MemoryRowSource one({QStringLiteral("Reg")}, {{1}});
    return report::BandLayout::layout(def, one);
}

} // namespace letters
