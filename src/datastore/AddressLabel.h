#pragma once

#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {
class DataSet;
class Database;
} // namespace db

namespace datastore {

// The address label of the standard sheet (Letter, two columns of ten, 97.9 x 25.4 mm): the name, the address and
// the neighbourhood on a line each, then the postal code with the city from 21.2 mm and the state from 84.7 mm.
// Only the heights of the lines differ between the register's variants.
struct AddressLabel {
    double name = 2.4; // mm from the label's top
    double address = 7.4;
    double neighbourhood = 12.4;
    double last = 17.5;

    static constexpr double CityLeft = 21.2;  // mm from the label's left edge
    static constexpr double StateLeft = 84.7; // mm from the label's left edge

    static AddressLabel standard() { return {}; }
    static AddressLabel pastor() { return {3.2, 7.9, 12.7, 17.5}; }

    // The fields a row must give: Nome, Endereco, Bairro, Cep, Cidade, UF (see addPlaceLookups).
    static const QStringList& fields();
    // The sheet with this printer's calibration (TbConFig's label settings) applied.
    report::LabelReport report(const QString& title, const QDateTime& printedAt,
                               const report::LabelCalibration& calibration = {}) const;
    report::LabelReport report(db::Database& db, const QString& title, const QDateTime& printedAt) const;
};

// Shows a member table's neighbourhood (CdBai), city and state (CdCidade) under the names the label reads.
void addMemberAddressLookups(db::DataSet& members);

} // namespace datastore
