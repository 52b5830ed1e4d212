/*
 * Applies the four calibration settings to a label sheet: margins shift every label, columnGap
 * widens the across pitch, and the height factor scales the down pitch and each label's height.
 */
#include "LabelCalibration.h"

#include "ReportDef.h"

#include <QtGlobal>

namespace report {

double LabelCalibration::heightFactor() const
{
    if (heightPercent <= 0)
        return 1;
    // Example: 120 is held to 100 and gives 1, 80 is held to 86 and gives 0.86.
    return qBound(MinHeightPercent, heightPercent, MaxHeightPercent) / 100;
}

LabelSheet LabelCalibration::applyTo(const LabelSheet& sheet) const
{
    LabelSheet out = sheet;
    const double factor = heightFactor();
    out.left += left;
    out.top += top;
    out.pitch = QSizeF(sheet.pitch.width() + columnGap, sheet.pitch.height() * factor);
    out.labelSize.setHeight(sheet.labelSize.height() * factor);
    return out;
}

} // namespace report
