#pragma once

#include "platform/report/ReportFont.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace letters {

// Fonts and colours as the letter templates store them: a family name, a point size and the decimal text of the
// platform's integer colour (red in the low byte, then green, then blue).
namespace templatefont {

QColor colorFromText(const QString& stored); // empty or unreadable: black
QString colorToText(const QColor& color);
// The font the template names, `fallbackFamily` and `fallbackSize` for what it leaves empty.
report::ReportFont reportFont(const QString& family, int size, const QString& color = {},
                              const QString& fallbackFamily = QStringLiteral("Arial"), int fallbackSize = 12);
QFont screenFont(const report::ReportFont& font);

} // namespace templatefont

} // namespace letters
