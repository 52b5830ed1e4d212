#pragma once

#include "datastore/ChurchHeader.h"

#include "platform/report/ReportDef.h"

namespace db {
class Database;
}

namespace letters {

// The sending congregation as the heading of a transfer letter shows it.
struct SendingChurch {
    datastore::ChurchInfo church; // the head church: logo and name
    QString congregation;         // the congregation's name
    QString address;              // its address, neighbourhood, city, state and postal code on one line

    static SendingChurch read(db::Database& db, int reg2);
};

// One page per letter sent (TbCrtTrs rows with the member's looked-up name and dates): the sending receipt, the
// letter and the confirmation form the other church returns, separated by cutting lines.
class TransferLetterPage {
public:
    static constexpr double Margin = 20.0; // mm, every side
    static constexpr double SectionHeight = (297.0 - 2 * Margin) / 3;

    static report::PositionedDoc document(const SendingChurch& sender);
    // The cutting line: dashes each followed by two spaces, as many as the width holds.
    static QString cutLine(double width, const report::ReportFont& font);
};

} // namespace letters
