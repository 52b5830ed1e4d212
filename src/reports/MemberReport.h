#pragma once

#include "platform/report/Listing.h"

#include <QDateTime>
#include <QList>
#include <QPageSize>
#include <QString>

#include <utility>

namespace db {
class Database;
}

namespace reports {

// The frame of the member reports: the head church with a block of caption/value lines under it, the title, and
// the footer "Registros:  " (lines printed), "Data:  " (date and time of printing), "Página:  ".
class MemberReport {
public:
    using Lines = QList<std::pair<QString, QString>>;

    // `pageCaption` names the page number in the footer (the birthday reports print "Pg.:  ").
    static report::Listing listing(db::Database& db, const QString& title, QPageSize::PageSizeId paper,
                                   const Lines& block, const QDateTime& printedAt,
                                   const QString& pageCaption = QStringLiteral("Página:  "));
    // "Igreja:", "Distrito:", "Membro:", "Pastor:" of the congregation (0: none chosen) and the kind's name.
    static Lines congregationLines(db::Database& db, int congregation, const QString& kindName);
    static report::Band footer(double width, double fontSize, const QString& pageCaption = QStringLiteral("Página:  "));
};

} // namespace reports
