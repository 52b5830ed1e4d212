/*
 * Declares lookup fields on member and participation data sets. Each entry names the lookup field,
 * the code field of the row, the code table, that table's key and the field it shows. add() passes
 * an entry to addLookup. addMemberLookups adds the places, then the four lookups whose names the
 * caller chooses, then the fixed list. addParticipationLookups adds two entries.
 */
#include "MemberLookups.h"

#include "PlaceLookups.h"
#include "platform/db/DataSet.h"

namespace datastore {

namespace {

// A file-local record whose order is lookup name, row code field, code table, table key and shown
// field.
struct CodeLookup {
    const char* name;
    const char* key;
    const char* table;
    const char* tableKey;
    const char* result;
};

// The lookups that go by one name wherever a member view declares them.
const CodeLookup kMemberCodes[] = {
    {"UF_Nasc", "CdCidNasc", "TbCidade", "CdCidade", "UF"},
    {"UF_CidBat", "CdCidBatismo", "TbCidade", "CdCidade", "UF"},
    {"Naci_on", "CdNacion", "TbNacion", "Cod", "Nacion"},
    {"Profissao", "CdProfs", "TbProfs", "CodProfs", "Profissao"},
    {"Instrucao", "CdInst", "TbInstr", "CodInst", "GrauInstrucao"},
    {"Fun_cao", "CdCargo", "TbMinis2", "Cod", "SubMinisterio"},
    {"Situacao", "CdSitu", "TbSituc", "CodSitu", "Situacao"},
    {"Admissao", "CdAdm", "TbAdm", "CodAdm", "Admissao"},
    {"Remocao", "CdRem", "TbRem", "CodRem", "Remocao"},
    {"Data_Cons", "CdEclesia", "TbEclesi", "Cod", "DataConsagracao"},
    {"Igre_ja", "CodIgr", "TbIgr2", "Reg2", "Igreja"},
};

const CodeLookup kParticipationCodes[] = {
    {"Ministe_rio", "CdMinist", "TbMinis1", "CodMnt", "Ministerio"},
    {"Car_go", "CdCargo", "TbMinis2", "Cod", "SubMinisterio"},
};

void add(db::DataSet& dataSet, const CodeLookup& l)
{
    // QLatin1String reads the literals as Latin-1, so the names must stay within that character
    // set.
    dataSet.addLookup(QLatin1String(l.name), QLatin1String(l.key), QLatin1String(l.table), QLatin1String(l.tableKey),
                      QLatin1String(l.result));
}

} // namespace

void addMemberLookups(db::DataSet& members, const MemberLookupNames& names)
{
    // The neighbourhood is always named Bairro; only the city and state take the caller's names.
    addPlaceLookups(members, QStringLiteral("CdBai"), QStringLiteral("CdCidade"),
                    {QStringLiteral("Bairro"), names.city, names.state});
    members.addLookup(names.civilState, QStringLiteral("CdEstCiv"), QStringLiteral("TbEstCiv"),
                      QStringLiteral("CdEstCiv"), QStringLiteral("EstadoCivil"));
    members.addLookup(names.ministry, QStringLiteral("CdMin"), QStringLiteral("TbMinis1"), QStringLiteral("CodMnt"),
                      QStringLiteral("Ministerio"));
    // These names are the same for every caller.
    for (const CodeLookup& l : kMemberCodes)
        add(members, l);
}

void addParticipationLookups(db::DataSet& participations)
{
    // Uses the same names as the member list for the ministry and the function.
    for (const CodeLookup& l : kParticipationCodes)
        add(participations, l);
}

} // namespace datastore
