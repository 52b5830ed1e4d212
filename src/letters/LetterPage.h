#pragma once

#include "LetterDesign.h"
#include "LetterValues.h"

#include "platform/report/ReportDef.h"

namespace letters {

// The printed page of a change, recommendation or sector-transfer letter: the form drawn as vector lines and
// captions (with the logo), and the data at fixed places on it. Stationery that already carries the form takes
// "Somente Dados"; the offsets move the data only.
class LetterPage {
public:
    static constexpr double Left = 15.0;     // mm from the paper's edge: the notes column
    static constexpr double BodyLeft = 60.0; // the letter's boxes and lines
    static constexpr double Right = 195.0;
    static constexpr double LogoSize = 33.0; // 125 pixels at the screen's 96 per inch
    static constexpr int NameIndent = 29;    // spaces before the member's name on a sector transfer

    static report::PositionedDoc document(LetterKind kind, const LetterValues& values);
};

} // namespace letters
