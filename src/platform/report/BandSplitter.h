#pragma once

#include "BandPlacer.h"

#include <optional>

namespace report {

// Cuts prepared bands where a page ends. Text is cut between lines: the lines that fit stay, the others go on;
// lines and rectangles are cut across; pictures and lines of formatted text are never cut, they go on whole.
class BandSplitter {
public:
    struct Parts {
        PreparedBand head; // what stays above the cut
        PreparedBand rest; // what goes on, placed from its own top
    };

    // The lowest point an item reaches: a text's lines may run below its rectangle.
    static double bottomOf(const RenderedItem& item);
    static bool overflows(const PreparedBand& band, double height);
    // Cuts `band` at `room` mm from its top. Without `force`, gives nothing when no line or block could go on
    // (the band is better moved whole); with it, the band is cut even then, so a fresh page always makes progress.
    static std::optional<Parts> split(const PreparedBand& band, double room, bool force);
    // Drops what lies below `height`: lines that do not fit, the lower part of lines and rectangles; a picture
    // is made smaller to fit.
    static void clip(PreparedBand& band, double height);
};

} // namespace report
