#pragma once

#include "RenderedDocument.h"
#include "ReportDef.h"
#include "RowSource.h"

namespace report {

// A page per row: the form picture and the form's own elements where the form has them, and the row's data at
// its places moved by the document's offsets, so data lands right on stationery fed a little off.
class PositionedLayout {
public:
    static RenderedDocument layout(const PositionedDoc& doc, const RowSource& rows);
};

} // namespace report
