#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Database;
class DataSet;
} // namespace db

namespace community {

// What keeps the families whole across every congregation: a member leads at most one family and belongs to at most
// one, a leader belongs to none, and a family with members stays. No widgets: the register and the tests share it.
class FamilyRules {
public:
    enum class Check { Ok, LeadsAFamily, InAFamily };

    // May `registro` lead the family `ownFamily` (0 for a new one)? The family's own leader is no duplicate.
    static Check leaderCheck(db::Database& db, qint64 registro, qint64 ownFamily);
    // May `registro` be attached to a family? `ownRow` is the RegMem the edited row had (0 for a new row).
    static Check memberCheck(db::Database& db, qint64 registro, qint64 ownRow);
    // The register's messages: for a leader and for an attached member.
    static QString leaderMessage(Check check);
    static QString memberMessage(Check check);

    static bool hasMembers(db::Database& db, qint64 codFam);
    // Copies the leader's Nome, Endereco and CdBai into the family row being saved, looked up by Registro in the whole
    // member table. False, and the row keeps its last copies, when no member has that Registro.
    static bool copyLeader(db::DataSet& family);
};

} // namespace community
