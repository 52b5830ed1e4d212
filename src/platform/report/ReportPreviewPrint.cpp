/*
 * Sets a printer to the document's paper and prints a chosen range of its pages, one page painter
 * call per sheet; preparePrinter must run before printPages.
 */
#include "ReportPreviewPrint.h"

#include "PagePainter.h"

#include <QPainter>
#include <QPrinter>

namespace report {

void preparePrinter(QPrinter& printer, const RenderedDocument& doc)
{
    // Full page first: otherwise the printer clamps the zero margins to its printable area.
    printer.setFullPage(true);
    printer.setPageSize(doc.pageSize);
    printer.setPageOrientation(doc.orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // A name the caller already set is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(doc.title);
}

bool printPages(const RenderedDocument& doc, QPrinter& printer, int currentPage)
{
    const int count = int(doc.pages.size());
    int first = 0;
    int last = count - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        // The printer's page numbers are 1-based, with 0 meaning unset; e.g. with 5 pages, a range
        // of 2 to 9 prints indexes 1 to 4.
        if (printer.fromPage() > 0)
            first = printer.fromPage() - 1;
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage() - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = std::clamp(currentPage, 0, std::max(0, count - 1));
    }
    // An empty document or a range past its end prints nothing and still returns true, without
    // opening the printer.
    if (count == 0 || first > last)
        return true;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF paper = paperRect(doc, printer.resolution());
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage())
            return false;
        paintPage(painter, doc, page, paper);
    }
    return painter.end();
}

bool printDirect(const RenderedDocument& doc, QPrinter& printer)
{
    preparePrinter(printer, doc);
    return printPages(doc, printer);
}

} // namespace report
