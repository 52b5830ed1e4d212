#pragma once

#include "RenderedDocument.h"
#include "ReportDef.h"
#include "RowSource.h"

#include <memory>

namespace report {

class LayoutJob;

// Lays a banded report over its rows out into pages. On each page: the page header, on the first page the
// title, the column header; then group headers, details with their sub-detail rows, group footers, and after
// the last row the summary; the page footer sits on the bottom margin. Page numbers, the page count and the
// record count are right on every page.
class BandLayout {
public:
    static RenderedDocument layout(const ReportDef& def, const RowSource& rows);
    // The same layout a slice at a time (for the preview of a long report). `def` and `rows` must outlive the job.
    static std::unique_ptr<LayoutJob> start(const ReportDef& def, const RowSource& rows);
};

} // namespace report
