/*
 * Finds the code table behind a code field. Two static hash maps are built on first use. Entries
 * keyed by "table.field" cover fields that mean something different in one table and are checked
 * first. Entries keyed by field name alone apply in any table. The returned pointer refers into a
 * static map, so it stays valid for the rest of the program.
 */
#include "CodeLookups.h"

#include <QHash>

namespace datastore {

namespace {

// Shared entries for code tables that several field names point to.
const CodeLookup kBairro{"TbBairro", "CodBairr", "Bairro", "TFCadBairro"};
const CodeLookup kCidade{"TbCidade", "CdCidade", "Cidade", "TFCidades"};
const CodeLookup kIgreja{"TbIgr2", "Reg2", "Igreja", "TFIgrejas"};
const CodeLookup kMinisterio{"TbMinis1", "CodMnt", "Ministerio", "TFCadMinist"};
const CodeLookup kFuncao{"TbMinis2", "Cod", "SubMinisterio", "TFCadMinist"};

// Code fields named alike in every table that has them.
const QHash<QString, CodeLookup>& byField()
{
    static const QHash<QString, CodeLookup> map{
        {"CdBai", kBairro},
        {"CdBairro", kBairro},
        {"CdCidade", kCidade},
        {"CdCidNasc", kCidade},
        {"CdCidBatismo", kCidade},
        {"CdEstCiv", {"TbEstCiv", "CdEstCiv", "EstadoCivil", {}}},
        {"CdNacion", {"TbNacion", "Cod", "Nacion", "TFNacion"}},
        {"CdProfs", {"TbProfs", "CodProfs", "Profissao", "TFCadProfs"}},
        {"CdInst", {"TbInstr", "CodInst", "GrauInstrucao", "TFCadGrauInst"}},
        {"CdSitu", {"TbSituc", "CodSitu", "Situacao", "TFCadSitMem"}},
        {"CdAdm", {"TbAdm", "CodAdm", "Admissao", "TFCadAdm"}},
        {"CdRem", {"TbRem", "CodRem", "Remocao", "TFCadRem"}},
        {"CdSangue", {"TbSangue", "Cod", "Nome", {}}},
        {"CdCredencial", {"TbCredencial", "Cod", "Nome", "TFCredencial"}},
        {"CdCampo", {"TbCampo", "CodCampo", "Campo", "TFCampo"}},
        {"CdTema", {"TbReuTem", "Cod", "Tema", "TFReuTem"}},
        {"CdAtividade", {"TbVisAtv", "CodAtiv", "Atividade", "TFVisAtiv"}},
        {"CdMin", kMinisterio},
        {"CdMinist", kMinisterio},
        {"CdMinisterio", kMinisterio},
        {"CdMinis", kMinisterio},
        {"CdMinis1", kMinisterio},
        {"CdCargo", kFuncao},
        {"CodIgr", kIgreja},
        {"CodIgr2", kIgreja},
        {"CdIgr2", kIgreja},
        {"CdIgreja", kIgreja},
    };
    return map;
}

// Where a table gives a field name another meaning.
const QHash<QString, CodeLookup>& byTableField()
{
    static const QHash<QString, CodeLookup> map{
        {"TbCad.Membro", {"TbMemb", "CdMem", "Membro", {}}},
    };
    return map;
}

} // namespace

const CodeLookup* codeLookup(const QString& table, const QString& field)
{
    // Builds the key as table and field joined by a dot. "TbCad" with "Membro" finds the
    // member-kind table here. A field found in neither map gives null.
    const auto special = byTableField().constFind(table + u'.' + field);
    if (special != byTableField().constEnd())
        return &*special;
    const auto common = byField().constFind(field);
    // QString hash keys compare case-sensitively, so the field name must match its spelling in the
    // map exactly.
    return common == byField().constEnd() ? nullptr : &*common;
}

} // namespace datastore
