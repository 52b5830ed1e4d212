#pragma once

#include "RenderedDocument.h"
#include "ReportDef.h"
#include "RowSource.h"

#include <QPointF>

namespace report {

// One label per row on the sheet's grid, sheet after sheet. The first sheet may start further on
// (`firstLabel`), so a half-used sheet can be used up.
class LabelLayout {
public:
    struct Cell {
        int page = 0; // 0-based
        int column = 0;
        int row = 0;
    };

    static RenderedDocument layout(const LabelReport& report, const RowSource& rows);

    // Where the `index`-th label printed (0-based) lands, counting the skipped cells of the first sheet.
    static Cell cellOf(const LabelReport& report, int index);
    // The label's top-left corner, in mm from the paper's corner.
    static QPointF cornerOf(const LabelSheet& sheet, const Cell& cell);

    // A page for plain paper, held over a sheet of labels against the light: every label's outline (dashed) where
    // `calibration` prints it, a millimetre ruler along the top and left edges and the settings applied.
    static RenderedDocument calibrationPage(const LabelSheet& sheet, const LabelCalibration& calibration);
};

} // namespace report
