#pragma once

#include "RenderedDocument.h"

class QPrinter;

namespace report {

// Sets `printer` to the document's paper and orientation, edge to edge (full page, margins 0 mm).
void preparePrinter(QPrinter& printer, const RenderedDocument& doc);

// Prints the pages the printer's range asks for (all, a page range, or `currentPage`, 0-based) through the page
// painter. The printer must be prepared for the document. False when the printer could not be opened.
bool printPages(const RenderedDocument& doc, QPrinter& printer, int currentPage = 0);

// Prints without a preview: prepares the printer for the document and prints its range.
bool printDirect(const RenderedDocument& doc, QPrinter& printer);

} // namespace report
