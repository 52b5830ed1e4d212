#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Database;
}

namespace seed {

struct SeedOptions {
    int members = 2000;
    int congregations = 8;
    quint32 seed = 1;
    // Where the members' photographs are written; empty: the Fotos folder of the installation, beside Dados.
    QString photoFolder;
};

// Fills a register that has no members yet with invented, plausible Brazilian data: code tables, congregations
// with their leaders, members of every kind with their birthday rows and ministry participations, credential data,
// families, and small invented photographs for some members (PNG files in the photo folder, their paths in Foto).
// The same options always give the same rows. Everything is written in one transaction; on any error (a register
// that already has members, options out of range, a photograph that cannot be written) nothing is written, the
// photographs written so far are removed, and db::DbError says why.
void seedDatabase(db::Database& db, const SeedOptions& options);

} // namespace seed
