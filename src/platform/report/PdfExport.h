#pragma once

#include "RenderedDocument.h"

#include <QString>

#include <functional>

namespace report {

// Called before each page is written (0-based); false stops the save.
using PdfProgress = std::function<bool(int page, int pageCount)>;

// Writes every page of `doc` to a PDF at `path` (paper and orientation of the document, no margins, the document's
// title). The file is replaced only when the new one is complete: on failure or when `progress` stops it, whatever
// was at `path` stays as it was. On failure returns false and, when `error` is given, a message for the user.
bool writePdf(const RenderedDocument& doc, const QString& path, QString* error = nullptr,
              const PdfProgress& progress = {});

} // namespace report
