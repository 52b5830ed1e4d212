#pragma once

#include "ReportFont.h"

#include <QImage>
#include <QStringList>

namespace report {

// Measures text once, on one fixed high-resolution reference device, in millimetres. Layout breaks text into
// lines here; painting on a screen, a printer or a PDF only places those lines.
class TextMeasurer {
public:
    struct Lines {
        QStringList lines;
        double lineHeight = 0; // mm between baselines
        double ascent = 0;     // mm from a line's top to its baseline
        double widest = 0;     // mm
        double height() const { return lineHeight * lines.size(); }
    };

    static const TextMeasurer& instance();

    double width(const QString& text, const ReportFont& font) const; // mm, one line
    double lineHeight(const ReportFont& font) const;                 // mm
    // Explicit line breaks always break; with wordWrap, words also wrap to `widthMm` (a word longer than the
    // width is cut between characters).
    Lines layout(const QString& text, const ReportFont& font, double widthMm, bool wordWrap) const;

    static constexpr int ReferenceDpi = 1200;
    // The reference device itself, for layouts Qt does (formatted text); it is never painted on.
    QPaintDevice* device() const { return const_cast<QImage*>(&m_device); }

private:
    TextMeasurer();
    QImage m_device;
};

} // namespace report
