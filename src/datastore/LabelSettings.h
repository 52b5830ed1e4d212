#pragma once

#include "platform/report/LabelCalibration.h"

namespace db {
class Database;
}

namespace datastore {

// The four label settings of the configuration row (TbConFig): EtiqLeft, EtiqTop, EtiqEpaco and EtiqAltura.
// Fields never set read as zero, which leaves the labels where their sheet puts them.
report::LabelCalibration labelCalibration(db::Database& db);

} // namespace datastore
