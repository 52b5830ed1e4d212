#pragma once

#include "RenderedDocument.h"

#include <QRectF>

class QPainter;

namespace report {

// Paints page `page` (0-based) of `doc` so that the whole paper fills `targetPx`, in the painter's device units.
// The one painter of the engine: preview, printer and PDF all go through it. Fonts are sized from millimetres
// and the target's scale, never from the device's resolution, so a text takes the same room everywhere; text is
// placed line by line as the layout broke it.
void paintPage(QPainter& painter, const RenderedDocument& doc, int page, const QRectF& targetPx);

// The whole paper in device units at `dpi`, from the corner: the target of a printer or PDF page with no margins.
QRectF paperRect(const RenderedDocument& doc, double dpi);

} // namespace report
