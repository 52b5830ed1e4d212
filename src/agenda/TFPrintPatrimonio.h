#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace db {
class DataSet;
class Database;
} // namespace db

namespace agenda {

// The property inventory (Letter, a block per item) and the property tags on the standard label sheet. Both read
// the items' rows with the ministry's name looked up as "Ministerio", in the rows' own order.
class TFPrintPatrimonio {
public:
    static constexpr const char* Title = "Secretaria de igrejas - Listagem do Patrimônio";
    static constexpr const char* TagHeading = "Patrimônio da Igreja";

    // The head church, "Igreja:" and "Pastor:" of the congregation, the title, a block per item.
    static report::ReportDef inventoryDef(const datastore::ChurchInfo& church,
                                          const datastore::CongregationInfo& congregation, const QDateTime& printedAt);
    // Four lines: the heading, the congregation, the code with the name, the ministry with the person in charge.
    static report::LabelReport tagSheet(const QString& congregation, const QDateTime& printedAt,
                                        const report::LabelCalibration& calibration = {});

    // Engine errors throw db::DbError.
    static report::RenderedDocument inventory(db::Database& db, const db::DataSet& items, int congregation,
                                              const QDateTime& printedAt);
    static report::RenderedDocument tags(db::Database& db, const db::DataSet& items, int congregation,
                                         const QDateTime& printedAt);

    // Lays out at the clock's time and shows the modal preview.
    static void previewInventory(db::Database& db, const db::DataSet& items, int congregation, QWidget* parent);
    static void previewTags(db::Database& db, const db::DataSet& items, int congregation, QWidget* parent);

    // A quantity as the inventory prints it: no decimals for whole numbers, a decimal comma otherwise.
    static QString quantityText(const QVariant& value);
};

} // namespace agenda
