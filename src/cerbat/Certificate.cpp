/*
 * Builds the report definitions of the baptism certificate. Each is an A4 page with 10 mm margins
 * and one detail band holding elements at fixed positions. The front draws either a vector
 * background or a stretched picture, then adds the logo, the name, the text and the congregation
 * lines. The back is a single wrapped text box.
 */
#include "Certificate.h"

namespace cerbat {

namespace {

using report::Align;
using report::Element;

const QColor Gold(150, 110, 30);
const QColor Blue(30, 60, 120);

// Sets the title, A4 paper, 10 mm margins on every side and a single Detail band of the given
// height, which the callers reach through bands.first().
report::ReportDef a4(const QString& title, double bandHeight)
{
    report::ReportDef def;
    def.title = title;
    def.page.paper = QPageSize::A4;
    def.page.margins = QMarginsF(10, 10, 10, 10);
    report::Band band;
    band.type = report::Band::Type::Detail;
    band.height = bandHeight;
    def.bands.append(band);
    return def;
}

// Builds a label that wraps its text over several lines inside rect instead of keeping it on one
// line.
Element wrapped(const QRectF& rect, const QString& text, const report::ReportFont& font, Align align)
{
    Element e = Element::label(rect, text, font, align);
    e.wordWrap = true;
    return e;
}

// Options left out give regular, upright black text, so font(family, 9) is plain black.
report::ReportFont font(const QString& family, double size, bool bold = false, const QColor& color = Qt::black,
                        bool italic = false)
{
    report::ReportFont f;
    f.family = family;
    f.pointSize = size;
    f.bold = bold;
    f.italic = italic;
    f.color = color;
    return f;
}

// The decorated background the certificate has when no picture is chosen, drawn as vectors so it prints sharp.
void builtInBackground(report::Band& band)
{
    // Two gold rounded frames 2 apart on every side: the outer one spans 0.5 to 189.5 across, the
    // inner one 2.5 to 187.5. Both sit inside the 190 x 138.6 area that a chosen picture fills.
    Element outer = Element::roundedBox(QRectF(0.5, 0.5, 189, 137.6), 4, 1.2);
    outer.penColor = Gold;
    band.add(outer);
    Element inner = Element::roundedBox(QRectF(2.5, 2.5, 185, 133.6), 3, 0.3);
    inner.penColor = Gold;
    band.add(inner);
    // A filled cream column down the left, from y 37 to 133, below the logo square (6.4 to 34.2).
    // It holds the verse and its reference.
    Element column = Element::box(QRectF(3.2, 37, 31, 96), 0.2);
    column.penColor = Gold;
    column.filled = true;
    column.fillColor = QColor(250, 244, 228);
    band.add(column);
    band.add(Element::label(QRectF(38.6, 10, 143.7, 12), QStringLiteral("CERTIFICADO DE BATISMO"),
                            font(QStringLiteral("Times New Roman"), 24, true, Blue), Align::Center));
    // These frames sit behind the name and text boxes of certificateFront. The name box is 1 lower
    // at the top and 1 higher at the bottom than its frame; the text box is inset by 1 on all four
    // sides.
    Element nameBand = Element::roundedBox(QRectF(38.6, 25.5, 143.7, 20.3), 2, 0.4);
    nameBand.penColor = Gold;
    band.add(nameBand);
    Element panel = Element::roundedBox(QRectF(39.2, 47.7, 144.1, 46.7), 2, 0.3);
    panel.penColor = Gold;
    band.add(panel);
    band.add(wrapped(QRectF(5, 45, 27, 70),
                     QStringLiteral("Assim que, se alguém está em Cristo, nova criatura é; as coisas velhas já "
                                    "passaram; eis que tudo se fez novo."),
                     font(QStringLiteral("Times New Roman"), 10, false, Blue, true), Align::Center));
    band.add(Element::label(QRectF(5, 118, 27, 5), QStringLiteral("2cor. 5:17"),
                            font(QStringLiteral("Times New Roman"), 10, true, Blue), Align::Center));
    // Two 34-wide signature lines at y 120, starting at x 108 and 148; their captions go in the
    // 34-wide boxes just below them.
    for (double x : {108.0, 148.0}) {
        Element line = Element::line(QPointF(x, 120), QPointF(x + 34, 120), 0.3);
        line.penColor = Blue;
        band.add(line);
    }
    band.add(Element::label(QRectF(108, 121, 34, 5), QStringLiteral("Pastor"), font(QStringLiteral("Arial"), 9),
                            Align::Center));
    band.add(Element::label(QRectF(148, 121, 34, 5), QStringLiteral("Secretário"), font(QStringLiteral("Arial"), 9),
                            Align::Center));
}

} // namespace

report::ReportDef certificateFront(const CertificateFront& front)
{
    report::ReportDef def = a4(QStringLiteral("Certificado de Batismo"), 153.2);
    report::Band& band = def.bands.first();
    // A null image means no background was loaded, so the vector one is drawn. A loaded picture is
    // stretched to 190 x 138.6 whatever its proportions.
    if (front.background.isNull())
        builtInBackground(band);
    else
        band.add(Element::picture(QRectF(0, 0, 190, 138.6), front.background, report::ImageFit::Stretch));
    // The logo keeps its proportions inside the 27.8 square at the top left; a null logo adds
    // nothing.
    if (!front.logo.isNull())
        band.add(Element::picture(QRectF(3.2, 6.4, 27.8, 27.8), front.logo, report::ImageFit::Proportional));
    band.add(wrapped(QRectF(38.6, 26.5, 143.7, 18.3), front.name, front.nameFont, Align::Center));
    band.add(wrapped(QRectF(40.2, 48.7, 142.1, 44.7), front.text, front.textFont, Align::Center));
    const report::ReportFont arial = font(QStringLiteral("Arial"), 10);
    // The loop reads both arrays by index, so lines and tops must keep the same four entries in
    // the same order. The lines step down by about 6.3 (108, 114.3, 120.7, 127), and empty strings
    // leave blank lines.
    const QStringList lines{front.congregation, front.address, front.neighbourhood, front.city};
    const double tops[] = {108.0, 114.3, 120.7, 127.0};
    for (int i = 0; i < 4; ++i)
        band.add(Element::label(QRectF(40.2, tops[i], 62, 5), lines.at(i), arial));
    return def;
}

report::ReportDef certificateBack(const QString& text, const report::ReportFont& font)
{
    // Same page and margins as the front, but a 127 band, which holds the 123-high box placed at y
    // 2 (2 + 123 = 125).
    report::ReportDef def = a4(QStringLiteral("Certificado de Batismo - Verso"), 127);
    def.bands.first().add(wrapped(QRectF(2, 2, 182, 123), text, font, Align::Left));
    return def;
}

} // namespace cerbat
