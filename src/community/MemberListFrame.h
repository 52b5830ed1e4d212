#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/Listing.h"

#include <QList>
#include <QString>
#include <utility>

namespace community {

// What the archive and children lists print around their lines: the head church, the congregation block and the
// list's own caption lines on every page, and a footer whose captions each list words its own way.
struct MemberListFrame {
    QList<std::pair<QString, QString>> lines; // under the congregation block: {"Motivo:", "Todos"}
    QString records;                          // before the count of lines printed
    QString date;                             // before the date and time of printing
    QString page;                             // before the page number

    report::Listing::Header header(const datastore::ChurchInfo& church,
                                   const datastore::CongregationInfo& congregation) const;
    report::Band footer(double width) const;
};

} // namespace community
