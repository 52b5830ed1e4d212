#pragma once

#include "platform/db/Filter.h"
#include "platform/db/SqlDialect.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Database;
}

namespace reports {

// The member register as a spreadsheet workbook (.xlsx): a header row of 26 captions, white on black, then one row
// per member with its fields and the names of its codes. Every value is a text cell but the register number: CPF,
// RG, phones and postal codes keep their leading zeros, a value beginning with "=" stays text, dates read
// dd/mm/yyyy and logical fields "True" or "False"; an empty value leaves its cell empty.
class MemberWorkbook {
public:
    static const QStringList& captions();
    // Fields of TbCad (qualified, "TbCad.CodIgr") as the selection's condition and order read them.
    static db::QueryDef selection(const db::Filter& where, const QVector<db::OrderItem>& order);
    // Called every few hundred rows with the rows written and the total; false stops the export.
    using Progress = std::function<bool(int written, int total)>;
    // Writes the members of `where` in `order` into `path`, in constant memory: under a temporary name beside it,
    // which takes the final name only once complete (an existing file there is replaced). Returns the rows
    // written. A failure (or a stop) leaves nothing at either name and throws std::runtime_error with the reason
    // in Portuguese; engine errors throw db::DbError.
    static int write(db::Database& db, const QString& path, const db::Filter& where,
                     const QVector<db::OrderItem>& order, const Progress& progress = {});
    // A free name for the export of `day` in `folder`: "Membros-yyyy-mm-dd.xlsx", then " (2)" and so on.
    static QString proposedPath(const QString& folder, const QDate& day);
};

} // namespace reports
