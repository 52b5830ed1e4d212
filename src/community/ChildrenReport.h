#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>

namespace db {
class Database;
class Filter;
} // namespace db

namespace community {

// The list of a congregation's children not yet baptised (member kind 3), by name.
class ChildrenReport {
public:
    static db::Filter selection(int congregation);
    static report::ReportDef def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                                 const QDateTime& printedAt);
    // Engine errors throw db::DbError.
    static report::RenderedDocument document(db::Database& db, int congregation, const QDateTime& printedAt);
};

} // namespace community
