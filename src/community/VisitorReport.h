#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QString>

namespace db {
class DataSet;
class Database;
} // namespace db

namespace community {

// The visitor report (Legal paper, two columns of blocks, a block per visitor) and the visitors' address labels
// on the standard sheet. Both read the visitors' rows with the neighbourhood, city and state looked up (Bairro,
// Cidade, UF).
class VisitorReport {
public:
    static constexpr const char* Title = "Relatório dos Visitantes";

    // The head church, the congregation block with the search's description, the title, a block per row.
    static report::ReportDef def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                                 const QString& description, const QDateTime& printedAt);
    // The report over `visitors` in their order; the header names `congregation`. Engine errors throw db::DbError.
    static report::RenderedDocument document(db::Database& db, const db::DataSet& visitors, int congregation,
                                             const QString& description, const QDateTime& printedAt);
    // One label per row of `visitors`, calibrated for this printer.
    static report::RenderedDocument labels(db::Database& db, const db::DataSet& visitors, const QDateTime& printedAt);
};

} // namespace community
