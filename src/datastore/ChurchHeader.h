#pragma once

#include "platform/report/Listing.h"
#include "platform/report/ReportDef.h"

#include <QImage>
#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace datastore {

// The head church as its profile row holds it.
struct ChurchInfo {
    QString igreja, endereco, bairro, cidade, uf, cep;
    QImage logo; // null when the profile has none
};

// The congregation block under the head church: one congregation, or every one.
struct CongregationInfo {
    QString igreja, distrito, pastor;
};

// The head church's block that opens most reports' page header, and the congregation block that reports over
// members and congregation records add under it. Texts are filled when the report is built.
class ChurchHeader {
public:
    // The profile's first row; throws db::DbError when the table password was not registered.
    static ChurchInfo church(db::Database& db);
    // Congregation `reg2` with the name of its field and of its pastor (a member).
    static CongregationInfo congregation(db::Database& db, int reg2);
    static CongregationInfo allCongregations();

    // Each appends its elements from `top` (mm from the band's top), grows the band to hold them and returns the
    // height they take.
    static double addChurch(report::Band& band, const ChurchInfo& church, double top = 0);
    static double addCongregation(report::Band& band, const CongregationInfo& congregation, double top);
    // Caption and value lines in the congregation block's style, for reports whose block names other things.
    static double addLines(report::Band& band, const QList<std::pair<QString, QString>>& lines, double top);
    // Both, one under the other; returns where the caller's own lines (a title) may start.
    static double add(report::Band& band, const ChurchInfo& church,
                      const std::optional<CongregationInfo>& congregation = {});

    // The header piece of a listing: the head church (read now from the profile), with the congregation block
    // when one is given.
    static report::Listing::Header listingHeader(db::Database& db,
                                                 const std::optional<CongregationInfo>& congregation = {});
    static report::Listing::Header listingHeader(const ChurchInfo& church,
                                                 const std::optional<CongregationInfo>& congregation = {});
};

} // namespace datastore
