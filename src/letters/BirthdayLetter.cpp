/*
 * Builds the birthday letters as a band report: a page header holding the church heading, and a
 * detail band that starts a new page for each row. Each person becomes one memory row of name,
 * birthday and salutation. BandLayout fills the detail band's data elements by those column names.
 */
#include "BirthdayLetter.h"

#include "LetterHeading.h"
#include "platform/report/BandLayout.h"

namespace letters {

namespace {

const QString kData = QStringLiteral("DataAniv");
const QString kSaudacao = QStringLiteral("Saudacao");
const QString kNome = QStringLiteral("Nome");

// Gives millimetres from points, at 0.3528 mm per point with 30% extra leading; a 12-point font
// gives 12 × 0.3528 × 1.3 ≈ 5.5 mm.
double lineHeight(const report::ReportFont& font)
{
    return font.pointSize * 0.3528 * 1.3;
}

} // namespace

QString BirthdayLetter::salutation(const Template& letter, const QString& sex)
{
    const QString s = sex.trimmed().toUpper();
    if (s == QLatin1String("F"))
        return letter.saudF;
    if (s == QLatin1String("M"))
        return letter.saudM;
    return {};
}

report::RenderedDocument BirthdayLetter::document(const datastore::ChurchInfo& church, const Template& letter,
                                                  const QList<datastore::BirthdayPerson>& people,
                                                  const QDateTime& printedAt)
{
    report::ReportDef def;
    def.title = QStringLiteral("Carta aos Aniversariantes");
    def.printedAt = printedAt;
    def.page = LetterHeading::letterPage();
    // The A4 width of 210 mm, less the letter page's 25 mm side margins, leaves 160 mm.
    const double width = 210 - 50;

    report::Band heading;
    heading.type = report::Band::Type::PageHeader;
    heading.height = 0;
    LetterHeading::add(heading, church, width);
    heading.height += 6;
    def.bands.append(heading);

    report::Band page;
    page.type = report::Band::Type::Detail;
    page.startNewPage = true;
    page.canGrow = true;
    report::ReportFont date;
    date.pointSize = 11;
    page.add(report::Element::data(QRectF(width - 40, 0, 40, 5), kData, date, report::Align::Right));
    double y = 12;
    const double salutationHeight = lineHeight(letter.salutationFont);
    page.add(report::Element::data(QRectF(0, y, width, salutationHeight), kSaudacao, letter.salutationFont));
    y += salutationHeight + 2;
    const double nameHeight = lineHeight(letter.messageFont);
    page.add(report::Element::data(QRectF(0, y, width, nameHeight), kNome, letter.messageFont));
    y += nameHeight + 6;
    // The body's box is one message line tall; wordWrap and canGrow let it stretch downward for
    // longer text, and the band's canGrow lets the page follow it.
    report::Element body =
        report::Element::label(QRectF(0, y, width, nameHeight), letter.text, letter.messageFont, letter.align);
    body.wordWrap = true;
    body.canGrow = true;
    page.add(body);
    page.height = y + nameHeight;
    def.bands.append(page);

    QVector<QVariantList> rows;
    for (const datastore::BirthdayPerson& p : people)
        rows.append({p.nome, p.dataAniv, salutation(letter, p.sexo)});
    const report::MemoryRowSource source({kNome, kData, kSaudacao}, rows);
    return report::BandLayout::layout(def, source);
}

} // namespace letters
