#pragma once

#include "datastore/CodeLookups.h"
#include "platform/db/Filter.h"
#include "platform/db/SqlDialect.h"

namespace db {
class DataSet;
}

namespace community {

// What the group forms share about participants: the selection that lists them with their names, and the rules
// of a participant row.
struct GroupParticipants {
    // Leaders and participants are chosen among members (TbCad by name); the forms restrict it to the congregation.
    static datastore::CodeLookup memberLookup()
    {
        return {QStringLiteral("TbCad"), QStringLiteral("Registro"), QStringLiteral("Nome"), {}};
    }
    // TbGrup2's rows of `where` with the member's name (looked up in every congregation) as Nome, ordered by
    // NomeAbr and then by the whole name.
    static db::QueryDef query(const db::Filter& where);
    // Before a participant is saved: the member must exist; NomeAbr takes the first 12 characters of the name.
    // Refuses with a message (db::Abort) otherwise.
    static void prepareSave(db::DataSet& participant);
};

} // namespace community
