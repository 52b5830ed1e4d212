#pragma once

#include "Ean13.h"
#include "LabelCalibration.h"
#include "RenderedDocument.h"
#include "ReportFont.h"
#include "RowSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace report {

enum class SystemField { PageNumber, PageCount, RecordNumber, RecordCount, Date, Time, DateTime };
enum class ImageFit { Stretch, Proportional };

// The values a computed element reads: the current row of each source, outermost first.
struct RowContext {
    const RowSource* source = nullptr;
    int row = -1;
    const RowContext* master = nullptr; // the master row while a sub-detail prints
    QVariant value(const QString& field) const { return source && row >= 0 ? source->value(row, field) : QVariant(); }
};

// What an aggregate element prints: the count, sum, minimum or maximum of a field (or of a computed value) over
// the rows of its group, of its page or of the whole report so far.
struct Aggregate {
    enum class Function { Count, Sum, Min, Max };
    enum class Scope { Group, Page, Report };
    Function function = Function::Sum;
    Scope scope = Scope::Report;
    QString group; // Group: the group field whose groups it adds up; empty: the group of its band
    std::function<QVariant(const RowContext&)> value; // read instead of the element's field
};

// One element of a band, placed in millimetres from the band's top-left corner (the left margin).
struct Element {
    enum class Kind {
        Text,
        Field,
        System,
        Image,
        Line,
        Rect,
        Aggregate,
        RichText,
        Path,
        RoundedRect,
        Ellipse,
        Svg,
        Ean13
    };
    Kind kind = Kind::Text;
    QRectF rect;

    QString text;   // Text: the text itself; System: put before the value ("Página: ")
    QString field;  // Field: the field; Image: a field holding a picture (bytes) or a picture file path
    QString format; // Field/System: "dd/MM/yyyy", "HH:mm", "000" (leading zeros), "0000000-000", "#,##0.00"
    SystemField system = SystemField::PageNumber;
    std::function<QString(const RowContext&)> compute; // Field: a value worked out from the row instead of read

    ReportFont font;
    Align align = Align::Left;
    bool wordWrap = false;
    bool canGrow = false; // taller when its wrapped text needs it; the band grows with it

    QImage image; // Image: a fixed picture (a logo); `field` wins when the row has one
    ImageFit fit = ImageFit::Stretch;

    double penWidth = 0.2; // mm, Line and Rect
    QColor penColor = Qt::black;
    bool filled = false;
    QColor fillColor = Qt::white;

    Aggregate aggregate; // Aggregate: over `value`, `compute` or `field` (none: Count counts rows), through `format`

    static Element label(const QRectF& rect, const QString& text, const ReportFont& font = {},
                         Align align = Align::Left);
    static Element data(const QRectF& rect, const QString& field, const ReportFont& font = {},
                        Align align = Align::Left, const QString& format = {});
    static Element sys(const QRectF& rect, SystemField what, const QString& prefix = {}, const ReportFont& font = {},
                       Align align = Align::Left);
    static Element picture(const QRectF& rect, const QImage& image, ImageFit fit = ImageFit::Stretch);
    static Element line(const QPointF& from, const QPointF& to, double penWidth = 0.2);
    static Element box(const QRectF& rect, double penWidth = 0.2);
    static Element total(const QRectF& rect, Aggregate::Function function, const QString& field,
                         Aggregate::Scope scope = Aggregate::Scope::Report, const QString& format = {},
                         const ReportFont& font = {}, Align align = Align::Right);
    // Formatted text (HTML as the rich editor stores it, or plain text) read from `field`; it grows and flows.
    static Element formatted(const QRectF& rect, const QString& field, const ReportFont& font = {},
                             Align align = Align::Left);

    // Vector shapes (pen, fill and penStyle as for Rect), SVG pictures and bar codes
    LineStyle penStyle = LineStyle::Solid; // Line, Rect, Path, RoundedRect, Ellipse
    double radius = 0;                     // RoundedRect: the corners, mm
    QPainterPath path;                     // Path: mm from the rect's top-left corner
    QByteArray svg;   // Svg: a fixed picture; `field` (SVG bytes or a file path) wins when the row has one
    Ean13Style ean13; // Ean13: the number is `text`, or the field or computed value; bars in penColor

    static Element shape(const QPainterPath& path, const QPointF& origin, double penWidth = 0.2);
    static Element roundedBox(const QRectF& rect, double radius, double penWidth = 0.2);
    static Element ellipse(const QRectF& rect, double penWidth = 0.2);
    static Element svgPicture(const QRectF& rect, const QByteArray& svg, ImageFit fit = ImageFit::Proportional);
    static Element svgFile(const QRectF& rect, const QString& path, ImageFit fit = ImageFit::Proportional);
    static Element barcode(const QRectF& rect, const QString& field, const Ean13Style& style = {});
    Element& styled(LineStyle style)
    {
        penStyle = style;
        return *this;
    }
};

struct Band;

// A child source per master row (the members of a family), with the bands that print its rows.
struct SubDetail {
    std::function<std::shared_ptr<RowSource>(const RowContext& master)> source;
    QVector<Band> bands; // Detail, optionally with GroupHeader/GroupFooter used as the child's header and footer
};

struct Band {
    enum class Type {
        Title,
        PageHeader,
        ColumnHeader,
        GroupHeader,
        Detail,
        SubDetail,
        GroupFooter,
        Summary,
        PageFooter
    };
    Type type = Type::Detail;
    double height = 5; // mm
    bool canGrow = false;
    bool keepTogether = false;    // a detail and its sub-detail rows start on a new page rather than split
    bool startNewPage = false;    // begins on a fresh page
    bool printOnFirstPage = true; // page header and page footer
    QVector<Element> elements;
    QString groupField;                   // GroupHeader/GroupFooter: a new group starts when this value changes
    std::shared_ptr<SubDetail> subDetail; // Type::SubDetail

    Band& add(const Element& e)
    {
        elements.append(e);
        return *this;
    }
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4; // A4, Letter, Legal
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 15}; // mm: left, top, right, bottom
};

struct DetailColumns {
    enum class Order { DownThenAcross, AcrossThenDown };
    int count = 1;
    double gap = 0; // mm between columns
    Order order = Order::AcrossThenDown;
};

// A banded report over one row source.
struct ReportDef {
    QString title; // the preview's caption
    PageSetup page;
    QVector<Band> bands;
    DetailColumns columns;
    QDateTime printedAt; // the date and time system fields print; the caller passes the clock's "now"
};

// A sheet of labels; the standard sheet is Letter paper, two columns of ten labels 25.4 mm high and 97.9 mm wide.
struct LabelSheet {
    QPageSize::PageSizeId paper = QPageSize::Letter;
    int columns = 2;
    int rows = 10;
    QSizeF labelSize{97.9, 25.4}; // mm
    QSizeF pitch{109.9, 25.4};    // mm from one label's corner to the next, across and down
    double left = 4.0;            // mm from the paper's corner to the first label
    double top = 12.5;            // (the defaults are the standard sheet)
    DetailColumns::Order order = DetailColumns::Order::AcrossThenDown;

    static LabelSheet standard();
    int perPage() const { return columns * rows; }
};

struct LabelReport {
    QString title;
    LabelSheet sheet;
    QVector<Element> elements; // placed from the label's top-left corner
    int firstLabel = 1;        // 1-based: the labels before it on the first sheet were used already
    QDateTime printedAt;
    LabelCalibration calibration; // the printer's adjustment, applied to the sheet
};

// A picture of a printed form with the data at fixed places on it, measured from the paper's corner.
struct PositionedDoc {
    enum class Mode { DataOnly, DataAndForm }; // "Somente Dados", "Dados e Formulário"
    QString title;
    PageSetup page;
    QImage formPicture;            // covers the whole page
    QVector<Element> formElements; // printed with the picture only (the logo, fixed captions, the form drawn as
                                   // vector shapes or an SVG in place of formPicture)
    QVector<Element> dataElements; // always printed, shifted by the offsets
    int topOffset = 0;             // whole millimetres, may be negative
    int leftOffset = 0;
    Mode mode = Mode::DataAndForm;
    QDateTime printedAt;
};

} // namespace report
