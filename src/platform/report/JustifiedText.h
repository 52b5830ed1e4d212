#pragma once

#include "RenderedDocument.h"
#include "ReportDef.h"

namespace report {

// Plain text set justified: every line of a paragraph but its last spread to the full width, the words placed
// from widths measured on the reference device, one item per line.
class JustifiedText {
public:
    // The lines of `text` in `e`'s font and width, placed from `e.rect`'s top-left corner.
    static QVector<RenderedItem> lines(const Element& e, const QString& text);
};

} // namespace report
