#pragma once

#include "RenderedDocument.h"

#include <QString>

namespace report {

// Writes every page of `doc` to a PDF at `path` (paper and orientation of the document, no margins, the document's
// title). On failure returns false and, when `error` is given, a message for the user.
bool writePdf(const RenderedDocument& doc, const QString& path, QString* error = nullptr);

} // namespace report
