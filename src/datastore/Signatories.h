#pragma once

#include <QString>

namespace db {
class Database;
}

namespace datastore {

// The names that sign a church document.
struct Signatories {
    QString pastor;
    QString secretario;
    QString tesoureiro;

    // The head church's, as its profile (TbIgr) names them; throws db::DbError without the table password.
    static Signatories headChurch(db::Database& db);
    // Congregation `reg2`'s: the members its record names as pastor, secretary and treasurer; empty names when
    // there is no such congregation or member.
    static Signatories congregation(db::Database& db, int reg2);
};

} // namespace datastore
