#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QVariant>

namespace db {
class Database;
class Filter;
} // namespace db

namespace community {

// The printed list of the archive: the removed members of a congregation, of every removal reason or one, by name,
// with the reason and the date of each removal.
class TFPrintArqMor {
public:
    // The archive's rows: removed members (kind 2) of `congregation`, of `reason` when it is not null.
    static db::Filter selection(int congregation, const QVariant& reason);
    static report::ReportDef def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                                 const QString& reasonText, const QDateTime& printedAt);
    // Engine errors throw db::DbError.
    static report::RenderedDocument document(db::Database& db, int congregation, const QVariant& reason,
                                             const QDateTime& printedAt);
};

} // namespace community
