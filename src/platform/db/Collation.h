#pragma once

#include <QString>

struct sqlite3;

namespace db {

// Portuguese name ordering: case and accents are ignored first (Álvaro sorts between Alice and Amanda),
// then the exact bytes break ties so the order stays total, as an index needs.
class Collation {
public:
    static constexpr const char* Name = "PTBR";        // collation name in SQL
    static constexpr const char* FoldFn = "ptbr_fold"; // SQL function: the folded text, for LIKE searches

    static int compare(const QString& a, const QString& b);
    static int compareUtf8(const char* a, int na, const char* b, int nb);
    // Only the case- and accent-free comparison, without the byte tie-break: "alvaro" equals "Álvaro".
    static int comparePrimary(const QString& a, const QString& b);
    static QString fold(const QString& text);
    // The fold as a character map: each character of `from` becomes the one at the same place in `to`, and the
    // characters past the end of `to` (the loose accents) are dropped.
    static void foldTable(QString& from, QString& to);

    static bool registerOn(sqlite3* handle);
};

} // namespace db
