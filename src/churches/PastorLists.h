#pragma once

#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>

namespace db {
class Database;
}

namespace datastore {
struct ChurchInfo;
}

namespace churches {

// The two printed lists of the pastor register: every pastor in name order under the head church, one line each
// ("Lista 1") or one block each ("Lista 2").
class PastorLists {
public:
    static report::ReportDef list1Def(const datastore::ChurchInfo& church, const QDateTime& printedAt);
    static report::ReportDef list2Def(const datastore::ChurchInfo& church, const QDateTime& printedAt);

    // Reads the head church and the pastors and lays the list out; engine errors throw db::DbError.
    static report::RenderedDocument list1(db::Database& db, const QDateTime& printedAt);
    static report::RenderedDocument list2(db::Database& db, const QDateTime& printedAt);

private:
    static report::RenderedDocument layout(db::Database& db, const report::ReportDef& def);
};

} // namespace churches
