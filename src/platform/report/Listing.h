#pragma once

#include "RenderedDocument.h"
#include "ReportDef.h"
#include "RowSource.h"
#include "platform/db/SchemaDef.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace report {

// One column of a listing: its caption over the column and its value on every line.
struct ListingColumn {
    ListingColumn() = default;
    ListingColumn(const QString& field, double width, const QString& caption = {}, Align align = Align::Left,
                  const QString& format = {});
    static ListingColumn computed(const QString& caption, std::function<QString(const RowContext&)> value, double width,
                                  Align align = Align::Left);
    // Totals of this column in the group footers and the summary line; `format` defaults to the column's for a
    // sum, minimum or maximum, to a plain number for a count.
    ListingColumn& withTotal(Aggregate::Function function, const QString& format = {});

    QString field;
    std::function<QString(const RowContext&)> compute; // a value worked out from the row instead of read
    double width = 0;                                  // mm; 0 shares what the other columns leave
    QString caption;                                   // empty: the field's display label, else its name
    Align align = Align::Left;
    QString format; // empty: the field's display format
    std::optional<Aggregate::Function> total;
    QString totalFormat;
};

// A group level of a listing, outermost first: a header line where its field changes, and optionally a footer
// with the columns' totals over the group's rows.
struct ListingGroup {
    ListingGroup() = default;
    explicit ListingGroup(const QString& field, const QString& caption = {});

    QString field;
    QString caption;                                  // the header reads the caption and the field's value
    std::function<QString(const RowContext&)> header; // or a text worked out from the group's first row
    bool captionsBelow = false;                       // the column captions under the header, not on the page
    bool footer = false;
    QString footerCaption; // at the left of the footer's totals
    bool startNewPage = false;
};

// The listing most reports share, declared as data: the caller's header piece (the head church) on every page with
// the title and sub-titles under it, the column captions, one line per row with its groups, the totals, and the
// footer with the record count, the date and time of printing and the page number. A record sheet gives its own
// bands instead of (or besides) the columns and keeps the rest.
struct Listing {
    // Adds its elements to the page header band from its top and returns the height they take.
    using Header = std::function<double(Band& pageHeader)>;

    QString caption; // the preview's; the title when empty
    QString title;
    QStringList subtitles; // a period, a filter: one centred line each under the title
    PageSetup page;
    QDateTime printedAt;
    Header header;
    QVector<db::FieldDef> fields; // the data set's schema: captions and formats of the columns that give none
    QVector<ListingColumn> columns;
    QVector<ListingGroup> groups;
    std::optional<QString> summary; // a last line with the columns' report totals, after this caption
    QVector<Band> bands;            // the caller's own, printed after the listing's line of each row
    bool titleRule = false;         // a rule under the title
    bool footer = true;
    double fontSize = 9;  // points, Arial, of captions, lines and footer
    double columnGap = 2; // mm
    // Side by side on the page: the lines run down the first, then the next, each under its own captions.
    int detailColumns = 1;
    double detailColumnGap = 6; // mm between them

    double width() const;                // mm between the side margins
    double detailWidth() const;          // mm of one of the side-by-side columns
    QVector<QRectF> columnSpans() const; // left and width of each column in one of them (top and height zero)
    ReportDef def() const;
    RenderedDocument layout(const RowSource& rows) const;
};

} // namespace report
