/*
 * Builds the report elements the credential layouts place. Each helper turns millimetre
 * coordinates into an Element rectangle, sets its colour, fit or format, and returns it by value
 * for the caller to add to a band. The row helpers read a member's field from the row context for
 * computed elements. page() makes the A4 definition with the single detail band that each layout
 * then fills.
 */
#include "LayoutKit.h"

namespace creden::kit {

report::ReportFont font(double size, bool bold, const QColor& color, const QString& family, bool italic)
{
    report::ReportFont f;
    f.family = family;
    f.pointSize = size;
    f.bold = bold;
    f.italic = italic;
    f.color = color;
    return f;
}

Element text(double x, double y, double w, double h, const QString& text, const report::ReportFont& f, Align align)
{
    return Element::label(QRectF(x, y, w, h), text, f, align);
}

Element field(double x, double y, double w, double h, const QString& field, const report::ReportFont& f, Align align,
              const QString& format)
{
    return Element::data(QRectF(x, y, w, h), field, f, align, format);
}

Element computed(double x, double y, double w, double h, std::function<QString(const report::RowContext&)> value,
                 const report::ReportFont& f, Align align)
{
    // The element is bound to the field "Registro", and `compute` holds the function that produces
    // its text from the row.
    Element e = Element::data(QRectF(x, y, w, h), QStringLiteral("Registro"), f, align);
    e.compute = std::move(value);
    return e;
}

Element date(double x, double y, double w, double h, const QString& field, const report::ReportFont& f, Align align)
{
    return Element::data(QRectF(x, y, w, h), field, f, align, QStringLiteral("dd/MM/yyyy"));
}

Element rule(double x1, double y1, double x2, double y2, const QColor& color, double pen)
{
    Element e = Element::line(QPointF(x1, y1), QPointF(x2, y2), pen);
    e.penColor = color;
    return e;
}

Element frame(double x, double y, double w, double h, const QColor& color, double pen, double radius)
{
    // A radius of 0 or less gives a plain box, and a positive radius gives a rounded one.
    Element e =
        radius > 0 ? Element::roundedBox(QRectF(x, y, w, h), radius, pen) : Element::box(QRectF(x, y, w, h), pen);
    e.penColor = color;
    return e;
}

Element fill(double x, double y, double w, double h, const QColor& color)
{
    // The edge pen is thin and uses the fill colour, so the filled area shows no outline of
    // another colour.
    Element e = Element::box(QRectF(x, y, w, h), 0.1);
    e.penColor = color;
    e.filled = true;
    e.fillColor = color;
    return e;
}

Element photo(double x, double y, double w, double h)
{
    // The element has no image of its own; the field "Foto" names the row column that supplies the
    // member's picture.
    Element e = Element::picture(QRectF(x, y, w, h), QImage(), report::ImageFit::Stretch);
    e.field = QStringLiteral("Foto");
    return e;
}

Element logo(double x, double y, double sizeMm, const CredentialData& data)
{
    // The logo is a square of sizeMm, and proportional fit keeps its shape inside that square. It
    // is a null image when the church has no logo.
    return Element::picture(QRectF(x, y, sizeMm, sizeMm), data.logo, report::ImageFit::Proportional);
}

Element picture(double x, double y, double w, double h, const QImage& image)
{
    return Element::picture(QRectF(x, y, w, h), image, report::ImageFit::Stretch);
}

double px(double pixels)
{
    // Assumes 96 pixels per inch and 25.4 mm per inch. For example, 60 px gives 15.875 mm.
    return pixels * 25.4 / 96.0;
}

QString value(const report::RowContext& row, const char* field)
{
    return row.value(QLatin1String(field)).toString().trimmed();
}

QString dateValue(const report::RowContext& row, const char* field)
{
    const QDate d = row.value(QLatin1String(field)).toDate();
    // A missing or invalid date gives empty text instead of a formatted invalid date.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString registro(const report::RowContext& row)
{
    // The value is padded with zeros to at least six digits, so 42 becomes "000042". A longer
    // number prints whole, and a value that isn't a number reads as 0, giving "000000".
    return QStringLiteral("%1").arg(row.value(QStringLiteral("Registro")).toLongLong(), 6, 10, QLatin1Char('0'));
}

report::ReportDef page(const QString& title, double top, double bottom, double left, double right, double height)
{
    report::ReportDef def;
    def.title = title;
    def.page.paper = QPageSize::A4;
    // QMarginsF takes left, top, right, bottom, while this function's parameters come as top,
    // bottom, left, right.
    def.page.margins = QMarginsF(left, top, right, bottom);
    report::Band band;
    band.type = report::Band::Type::Detail;
    band.height = height;
    // This is the only band, and the layouts reach it through bands.first().
    def.bands.append(band);
    return def;
}

} // namespace creden::kit
