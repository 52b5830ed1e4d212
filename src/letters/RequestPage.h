#pragma once

#include "datastore/ChurchHeader.h"

#include "platform/report/ReportDef.h"

namespace letters {

// The request for transfer letters (one TbCrtPed row): two identical halves, the upper one kept as the receipt,
// separated by a cutting line.
class RequestPage {
public:
    static constexpr double Margin = 10.0; // mm
    static constexpr double HalfHeight = 297.0 / 2;

    static report::PositionedDoc document(const datastore::ChurchInfo& church,
                                          const datastore::CongregationInfo& congregation);
};

} // namespace letters
