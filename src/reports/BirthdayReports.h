#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/Listing.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/RowSource.h"

#include <QDateTime>

namespace db {
class Database;
}

namespace reports {

// What the birthday printouts say of the selection beside the rows.
struct BirthdaySelection {
    datastore::CongregationInfo congregation; // the chosen one, or every one ("Todas Igrejas")
    QString kindName;                         // empty: every kind
    QString period;                           // as the status bar's second panel reads
};

// The birthday list's printouts, over rows of a BirthdayList.
class BirthdayReports {
public:
    // "Relatório 1": birthday, name and the three phones, with "Igreja:", "Distrito:", "Período:", "Pastor:".
    static report::Listing first(db::Database& db, const BirthdaySelection& selection, const QDateTime& printedAt);
    // "Relatório 2": birthday, name, ministry and congregation.
    static report::Listing second(db::Database& db, const QDateTime& printedAt);
    // The standard address label with the birthday at the right of the name; the city and state after the postal
    // code. With this printer's calibration.
    static report::RenderedDocument labels(db::Database& db, const report::RowSource& rows, const QDateTime& printedAt);
};

} // namespace reports
