#pragma once

namespace report {

struct LabelSheet;

// The four label settings, for a printer that feeds or scales a sheet a little off. All zero (never set) leaves
// every label where the sheet puts it.
//  - left (EtiqLeft, "A - Margem Esquerda"): mm every label moves right, on top of the sheet's own left margin;
//  - top (EtiqTop, "B - Margem Topo"): mm every label moves down, on top of the sheet's own top margin;
//  - columnGap (EtiqEpaco, "2 - Espaço entre coluna"): mm added to the space between two columns, so column n
//    moves right by n x columnGap;
//  - heightPercent (EtiqAltura, "1 - Altura", 86 to 100): the down pitch, and each label's height, as a percentage,
//    for a printer that stretches the page. Row n starts at top + n x pitch x heightPercent / 100: the first row
//    stays where the margins put it, so "Margem Topo" aligns the first row and "Altura" then the last one without
//    moving the first. The lines inside a label keep their places. 0 means 100; other values are held to 86..100.
struct LabelCalibration {
    double left = 0;
    double top = 0;
    double columnGap = 0;
    double heightPercent = 100;

    static constexpr double MinHeightPercent = 86;
    static constexpr double MaxHeightPercent = 100;

    double heightFactor() const; // the percentage in use, divided by 100
    LabelSheet applyTo(const LabelSheet& sheet) const;
};

} // namespace report
