#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace community {

// The five family listings and the family labels, over the families of one congregation in the register's order.
// Each family keeps together with its members on one page (or column) when it fits.
class FamilyReports {
public:
    enum class Layout { Minimo, Simples, SimplesSemLinha, Completo, Lider };

    // A family's members as the reports read them: RegMem, Nome, Situacao, DataNascimento, Ministerio.
    using MembersByFamily = QHash<int, QVector<QVariantList>>;
    static const QStringList& memberFields();
    // The family rows' fields: CodFam, LidNom, End, Bairro, Fone.
    static const QStringList& familyFields();

    static QString title(Layout layout);
    static report::ReportDef def(Layout layout, const datastore::ChurchInfo& church,
                                 const std::optional<datastore::CongregationInfo>& congregation,
                                 const QDateTime& printedAt, const MembersByFamily& members);

    // `order` is one of the register's orders: CodFam, Lider, LidNom or End. Engine errors throw db::DbError.
    static report::RenderedDocument document(db::Database& db, Layout layout, int congregation, const QString& order,
                                             const QDateTime& printedAt);
    // One label per family: the leader's name, the address and neighbourhood copied into the family, and the
    // leader's postal code, city and state.
    static report::RenderedDocument labels(db::Database& db, int congregation, const QString& order,
                                           const QDateTime& printedAt);
};

} // namespace community
