#pragma once

#include "RenderedDocument.h"

#include <QTransform>

class QPainter;
class QPen;

namespace report {

// Dashes and dots measured in mm, whatever the pen's width, so a dashed frame looks the same at any thickness.
void applyLineStyle(QPen& pen, LineStyle style, double penWidthMm);

// Paints a path, rounded rectangle, ellipse or SVG picture; `mmToDevice` maps the paper's mm to the device.
void paintVector(QPainter& painter, const RenderedItem& item, const QTransform& mmToDevice);

} // namespace report
