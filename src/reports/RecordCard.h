#pragma once

#include "platform/report/ReportDef.h"
#include "platform/report/RowSource.h"

#include <memory>

namespace reports {

// The member record card: the photograph in a frame at the right, then every labelled field of the member, one
// card to a page. Code fields print their names (the member view's lookups).
class RecordCard {
public:
    static constexpr double PhotoWidth = 30.0; // mm
    static constexpr double PhotoHeight = 40.0;

    static report::Band band(double width);
    // The members as the card reads them: the photograph's file name becomes the picture, loaded at the frame's
    // print size; a name that loads nothing gives no picture (the frame stays empty).
    static std::unique_ptr<report::RowSource> rows(const report::RowSource& members);
};

} // namespace reports
