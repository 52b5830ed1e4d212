/*
 * Turns a Listing declaration into a band-based ReportDef and hands it to BandLayout. columnSpans
 * resolves the column widths: it subtracts the fixed widths and the gaps from one side-by-side
 * column, then splits the rest equally among the columns whose width is zero or less. ListingBands
 * copies the columns with captions and formats filled in from the schema, then builds each band.
 * def() appends them in print order: page header, column captions (unless a group carries them),
 * group headers outermost first, the detail line, the caller's bands, group footers innermost
 * first, the summary and the page footer.
 */
#include "Listing.h"

#include "BandFormat.h"
#include "BandLayout.h"

namespace report {

namespace {

// Heights and offsets in the same millimetres as the widths; a caption line is 4.5 high inside a
// 6-high band.
constexpr double TitleHeight = 6, SubtitleHeight = 5, LineHeight = 4.5;
constexpr double CaptionsHeight = 6, DetailHeight = 5, TotalsHeight = 6, FooterHeight = 7;

ReportFont fontOf(double size, bool bold = false)
{
    ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

Band bandOf(Band::Type type, double height, const QString& groupField = {})
{
    Band band;
    band.type = type;
    band.height = height;
    band.groupField = groupField;
    return band;
}

// The first field whose name matches regardless of case; null when the schema has none, and
// callers fall back to the column's own field name or an empty format.
const db::FieldDef* fieldOf(const QVector<db::FieldDef>& fields, const QString& name)
{
    for (const db::FieldDef& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

ListingColumn::ListingColumn(const QString& field, double width, const QString& caption, Align align,
                             const QString& format)
    : field(field), width(width), caption(caption), align(align), format(format)
{}

ListingColumn ListingColumn::computed(const QString& caption, std::function<QString(const RowContext&)> value,
                                      double width, Align align)
{
    ListingColumn c({}, width, caption, align);
    c.compute = std::move(value);
    return c;
}

ListingColumn& ListingColumn::withTotal(Aggregate::Function function, const QString& format)
{
    total = function;
    totalFormat = format;
    return *this;
}

ListingGroup::ListingGroup(const QString& field, const QString& caption) : field(field), caption(caption) {}

double Listing::width() const
{
    // Swaps the paper's sides for landscape: A4 landscape with 10 mm side margins gives 297 - 20 =
    // 277.
    QSizeF paper = QPageSize(page.paper).size(QPageSize::Millimeter);
    if (page.orientation == QPageLayout::Landscape)
        paper.transpose();
    return paper.width() - page.margins.left() - page.margins.right();
}

double Listing::detailWidth() const
{
    const int n = std::max(1, detailColumns);
    // Example: a width of 190 with 2 columns and a 6 mm gap gives (190 - 6) / 2 = 92 each.
    return (width() - detailColumnGap * (n - 1)) / n;
}

QVector<QRectF> Listing::columnSpans() const
{
    // Example: a detail width of 92, widths 20, 0, 30, 0 and gap 2 give fixed 6 + 50 = 56; the two
    // shared columns get (92 - 56) / 2 = 18 each. A negative width counts as 0 and shares, and
    // when the fixed widths exceed the room the shared columns get 0.
    double fixed = columnGap * std::max<qsizetype>(0, columns.size() - 1);
    int shared = 0;
    for (const ListingColumn& c : columns) {
        fixed += std::max(0.0, c.width);
        shared += c.width <= 0 ? 1 : 0;
    }
    const double share = shared > 0 ? std::max(0.0, detailWidth() - fixed) / shared : 0;
    QVector<QRectF> spans;
    double x = 0;
    for (const ListingColumn& c : columns) {
        // Spans run from x 0 within one side-by-side column; addCaptions shifts copies for the
        // others.
        const double w = c.width > 0 ? c.width : share;
        spans.append(QRectF(x, 0, w, 0));
        x += w + columnGap;
    }
    return spans;
}

namespace {

// What the listing puts together from its declaration: the columns with their captions and formats resolved.
class ListingBands {
public:
    explicit ListingBands(const Listing& listing) : m_l(listing), m_spans(listing.columnSpans())
    {
        for (const ListingColumn& c : m_l.columns) {
            // A computed column has no field, so it gets no schema lookup and keeps its own
            // caption and format.
            const db::FieldDef* f = c.field.isEmpty() ? nullptr : fieldOf(m_l.fields, c.field);
            ListingColumn r = c;
            if (r.caption.isEmpty())
                r.caption = f && !f->displayLabel.isEmpty() ? f->displayLabel : c.field;
            if (r.format.isEmpty() && f)
                r.format = f->displayFormat;
            m_columns.append(r);
        }
    }

    Band pageHeader() const
    {
        Band band = bandOf(Band::Type::PageHeader, 0);
        // The caller's header piece draws first from the band's top and returns its height; the
        // title starts 2 mm below it.
        double y = m_l.header ? m_l.header(band) : 0;
        const double w = m_l.width();
        y += 2;
        band.add(Element::label(QRectF(0, y, w, TitleHeight), m_l.title, fontOf(12, true), Align::Center));
        y += TitleHeight;
        for (const QString& line : m_l.subtitles) {
            band.add(Element::label(QRectF(0, y, w, SubtitleHeight), line, fontOf(10), Align::Center));
            y += SubtitleHeight;
        }
        if (m_l.titleRule)
            band.add(Element::line(QPointF(0, y), QPointF(w, y), 0.4));
        // Keeps any height the header piece set on the band if that is larger; otherwise the title
        // block plus a 2 mm bottom gap.
        band.height = std::max(band.height, y + 2);
        return band;
    }

    // The captions over the columns with a rule under them, from `top`; returns the height taken.
    double addCaptions(Band& band, double top) const
    {
        // Each side-by-side column gets its own copy of the captions, shifted by one column's
        // width plus the gap, while the rule under them spans the whole width.
        for (int side = 0; side < std::max(1, m_l.detailColumns); ++side) {
            const double shift = side * (m_l.detailWidth() + m_l.detailColumnGap);
            for (int i = 0; i < m_columns.size(); ++i)
                band.add(Element::label(at(i, top + 0.5, LineHeight).translated(shift, 0), m_columns[i].caption,
                                        fontOf(m_l.fontSize, true), m_columns[i].align));
        }
        band.add(Element::line(QPointF(0, top + 5.5), QPointF(m_l.width(), top + 5.5)));
        return CaptionsHeight;
    }

    Band detail() const
    {
        Band band = bandOf(Band::Type::Detail, DetailHeight);
        for (int i = 0; i < m_columns.size(); ++i) {
            const ListingColumn& c = m_columns[i];
            // The value sits 0.25 mm down in the 5 mm detail band, and a computed column's value
            // function rides on the element.
            Element e = Element::data(at(i, 0.25, LineHeight), c.field, fontOf(m_l.fontSize), c.align, c.format);
            e.compute = c.compute;
            band.add(e);
        }
        return band;
    }

    Band groupHeader(const ListingGroup& g) const
    {
        Band band = bandOf(Band::Type::GroupHeader, CaptionsHeight, g.field);
        band.startNewPage = g.startNewPage;
        // One full-width line one point larger and bold; its text is either the caller's header
        // function or the caption followed by the formatted field value.
        Element e = Element::data(QRectF(0, 0.75, m_l.width(), LineHeight), g.field, fontOf(m_l.fontSize + 1, true));
        if (g.header) {
            e.compute = g.header;
        } else {
            const db::FieldDef* f = fieldOf(m_l.fields, g.field);
            const QString format = f ? f->displayFormat : QString();
            // The lambda holds copies of the caption, field and format, so the element does not
            // refer back to the listing.
            e.compute = [caption = g.caption, field = g.field, format](const RowContext& row) {
                return caption + BandFormat::text(row.value(field), format);
            };
        }
        band.add(e);
        // Captions below the header start under its 6 mm line and grow the band to 12.
        if (g.captionsBelow)
            band.height += addCaptions(band, CaptionsHeight);
        return band;
    }

    // The caption at the left, each column's total under it.
    Band totals(Band::Type type, const QString& caption, Aggregate::Scope scope, const QString& groupField) const
    {
        Band band = bandOf(type, TotalsHeight, groupField);
        band.add(Element::line(QPointF(0, 0.5), QPointF(m_l.width(), 0.5)));
        // The caption is narrowed to end one gap before the leftmost total: a total in a column
        // starting at 40 with gap 2 leaves the caption 38 wide. Without totals it keeps the full
        // width.
        double captionWidth = m_l.width();
        for (int i = 0; i < m_columns.size(); ++i) {
            const ListingColumn& c = m_columns[i];
            if (!c.total)
                continue;
            captionWidth = std::min(captionWidth, m_spans[i].left() - m_l.columnGap);
            const bool count = *c.total == Aggregate::Function::Count;
            // An explicit total format wins; otherwise a count prints as a plain number and a sum,
            // minimum or maximum uses the column's format.
            const QString format = !c.totalFormat.isEmpty() ? c.totalFormat : count ? QString() : c.format;
            Element e = Element::total(at(i, 1, LineHeight), *c.total, c.field, scope, format,
                                       fontOf(m_l.fontSize, true), c.align);
            e.compute = c.compute;
            band.add(e);
        }
        if (!caption.isEmpty())
            band.add(Element::label(QRectF(0, 1, std::max(captionWidth, 0.0), LineHeight), caption,
                                    fontOf(m_l.fontSize, true)));
        return band;
    }

    Band footer() const
    {
        const double w = m_l.width();
        const ReportFont font = fontOf(m_l.fontSize);
        Band band = bandOf(Band::Type::PageFooter, FooterHeight);
        band.add(Element::line(QPointF(0, 0.5), QPointF(w, 0.5)));
        // Record count in a 60 mm box at the left, date and time in a 60 mm box centred on the
        // width, and page number in a 50 mm box ending at the right edge.
        band.add(Element::sys(QRectF(0, 1.5, 60, 5), SystemField::RecordCount, QStringLiteral("Registros: "), font));
        band.add(Element::sys(QRectF(w / 2 - 30, 1.5, 60, 5), SystemField::DateTime, {}, font, Align::Center));
        band.add(Element::sys(QRectF(w - 50, 1.5, 50, 5), SystemField::PageNumber, QStringLiteral("Página: "), font,
                              Align::Right));
        return band;
    }

    bool hasColumns() const { return !m_columns.isEmpty(); }

private:
    // The column's horizontal span with the given top and height, inside the first side-by-side
    // column.
    QRectF at(int column, double top, double height) const
    {
        return QRectF(m_spans[column].left(), top, m_spans[column].width(), height);
    }

    // A reference to the listing, so a ListingBands must not outlive it; def() keeps it local.
    const Listing& m_l;
    QVector<QRectF> m_spans;
    QVector<ListingColumn> m_columns;
};

} // namespace

ReportDef Listing::def() const
{
    const ListingBands make(*this);
    ReportDef def;
    def.title = caption.isEmpty() ? title : caption;
    def.page = page;
    def.printedAt = printedAt;
    // Side-by-side columns fill down the first before moving across, matching what
    // Listing::detailColumns promises.
    def.columns.count = std::max(1, detailColumns);
    def.columns.gap = detailColumnGap;
    def.columns.order = DetailColumns::Order::DownThenAcross;
    def.bands.append(make.pageHeader());

    // If any group prints the captions under its header, the page-level caption band is left out
    // so they do not appear twice.
    bool captionsInGroups = false;
    for (const ListingGroup& g : groups)
        captionsInGroups = captionsInGroups || g.captionsBelow;
    if (make.hasColumns() && !captionsInGroups) {
        Band captions = bandOf(Band::Type::ColumnHeader, 0);
        captions.height = make.addCaptions(captions, 0);
        def.bands.append(captions);
    }
    for (const ListingGroup& g : groups)
        def.bands.append(make.groupHeader(g));
    if (make.hasColumns())
        def.bands.append(make.detail());
    def.bands += bands;
    // Reverse order closes the innermost group's footer before the outer ones.
    for (auto g = groups.crbegin(); g != groups.crend(); ++g)
        if (g->footer)
            def.bands.append(make.totals(Band::Type::GroupFooter, g->footerCaption, Aggregate::Scope::Group, g->field));
    if (summary)
        def.bands.append(make.totals(Band::Type::Summary, *summary, Aggregate::Scope::Report, {}));
    if (footer)
        def.bands.append(make.footer());
    return def;
}

RenderedDocument Listing::layout(const RowSource& rows) const
{
    // Builds the definition afresh on each call, so changes to the listing's fields show in the
    // next layout.
    return BandLayout::layout(def(), rows);
}

} // namespace report
