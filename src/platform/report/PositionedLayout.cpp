#include "PositionedLayout.h"

#include "BandPlacer.h"
#include "BandSplitter.h"

namespace report {

namespace {

// No data goes below the bottom margin, wherever the offsets move it.
void append(RenderedPage& page, PreparedBand placed, const QPointF& shift, double bottom)
{
    if (BandSplitter::overflows(placed, bottom - shift.y()))
        BandSplitter::clip(placed, bottom - shift.y());
    for (RenderedItem item : placed.items) {
        item.rect.translate(shift);
        page.items.append(item);
    }
}

} // namespace

RenderedDocument PositionedLayout::layout(const PositionedDoc& doc, const RowSource& rows)
{
    RenderedDocument out;
    out.title = doc.title;
    out.pageSize = QPageSize(doc.page.paper);
    out.orientation = doc.page.orientation;
    out.recordCount = rows.rowCount();

    const int count = rows.rowCount();
    // Without rows the form still shows, empty, so the preview has a page.
    const int pageCount = std::max(1, count);
    const bool withForm = doc.mode == PositionedDoc::Mode::DataAndForm;
    const QPointF shift(doc.leftOffset, doc.topOffset);
    const double bottom = out.pageSizeMm().height() - doc.page.margins.bottom();

    // Both layers are measured from the paper's corner: bands at (0, 0), never grown.
    Band form;
    form.height = 0;
    form.elements = doc.formElements;
    Band data;
    data.height = 0;
    data.elements = doc.dataElements;

    const BandPlacer placer;
    PrintCounters counters;
    counters.pageCount = pageCount;
    counters.recordCount = count;
    counters.printedAt = doc.printedAt;
    for (int p = 0; p < pageCount; ++p) {
        RenderedPage page;
        RowContext context;
        context.source = count > 0 ? &rows : nullptr;
        context.row = count > 0 ? p : -1;
        counters.page = p + 1;
        counters.recordNumber = count > 0 ? p + 1 : 0;

        // The form stays where it is printed on the paper; only the data follows the offsets.
        if (withForm) {
            if (!doc.formPicture.isNull()) {
                RenderedItem picture;
                picture.kind = RenderedItem::Kind::Image;
                picture.rect = QRectF(QPointF(0, 0), out.pageSizeMm());
                picture.image = doc.formPicture;
                page.items.append(picture);
            }
            // The form is the paper itself (a background may cover it to the edge): never cut.
            for (const RenderedItem& item : placer.prepare(form, context, counters).items)
                page.items.append(item);
        }
        if (count > 0)
            append(page, placer.prepare(data, context, counters), shift, bottom);
        out.pages.append(page);
    }
    return out;
}

} // namespace report
