#pragma once

#include "RenderedDocument.h"

namespace report {

// Formatted text (the HTML a rich-text editor writes; text without tags is taken as plain) laid out once on the
// reference device: one item per line, each a row of runs in their own font and colour, list markers included.
class FormattedText {
public:
    struct Laid {
        QVector<RenderedItem> lines; // placed from the text's top-left corner
        double height = 0;           // mm, the whole text
    };

    // `font` and `align` are what the text uses where it says nothing of its own.
    static Laid layout(const QString& text, const ReportFont& font, double widthMm, Align align);
};

} // namespace report
