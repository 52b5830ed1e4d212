#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

class QWidget;

namespace db {
class DataSet;
class Database;
} // namespace db

namespace community {

// The two group reports: the list of groups, and the list of groups each with its participants' names. Both list
// the rows of the group register as it is filtered (RegGrup, NomeGrup, NomeLider), whichever group is current.
class TFPrintGrup {
public:
    static constexpr const char* Title = "Secretaria de Igrejas - Lista de Grupos / Células";

    // `participants`: the names under each group, by RegGrup, in their order; none for the list of groups.
    static report::ReportDef def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                                 const QDateTime& printedAt, const QHash<int, QStringList>* participants = nullptr);
    // The participants' names of `groups`' rows, by NomeAbr and then the whole name. Engine errors throw.
    static QHash<int, QStringList> participantNames(db::Database& db, const db::DataSet& groups);
    static report::RenderedDocument document(db::Database& db, const db::DataSet& groups, int congregation,
                                             bool withParticipants, const QDateTime& printedAt);
    // Lays out at the clock's time and shows the preview; engine errors are shown.
    static void preview(db::Database& db, const db::DataSet& groups, int congregation, bool withParticipants,
                        QWidget* parent);
};

} // namespace community
