/*
 * Declares the small code tables and the system tables through a fluent builder. Each call chain
 * names the table and its file, a role, an optional rebuild step with its label, then its fields,
 * primary key and secondary indexes, and build() turns it into a definition. Most code tables pair
 * a generated code with one name field that has its own index for ordered lists. The step numbers
 * are what coreTables() follows when it lists the tables.
 */
#include "CoreCodeTables.h"

namespace datastore::coretables {

db::TableDef tbAcesso()
{
    // Keyed on a generated Reg rather than on the user, so every login adds a row and the same
    // user may appear any number of times.
    return db::TableBuilder("TbAcesso", "TbAcesso.DB")
        .role("access log, one row per login")
        .step(1, "Index Acesso")
        .autoInc("Reg")
        .text("Usuario", 12)
        .date("Data")
        .time("HoraInicio")
        .time("HoraFim")
        .time("Tempo")
        .logical("Login")
        .key({"Reg"})
        .build();
}

db::TableDef tbAdm()
{
    return db::TableBuilder("TbAdm", "TbAdm.db")
        .role("kinds of admission")
        .step(2, "Index Admissão")
        .autoInc("CodAdm")
        .text("Admissao", 40)
        .key({"CodAdm"})
        .index("Is_Admissao", {"Admissao"})
        .build();
}

db::TableDef tbBairro()
{
    // Bairro is required, unlike the name in most code tables, and CodBairr is the key that
    // addPlaceLookups resolves to this name.
    return db::TableBuilder("TbBairro", "TbBairro.db")
        .role("neighbourhoods")
        .step(6, "Index Bairro")
        .autoInc("CodBairr")
        .text("Bairro", 30, db::Required)
        .key({"CodBairr"})
        .index("Is_Bairro", {"Bairro"})
        .build();
}

db::TableDef tbDatCom()
{
    // Is_Mes sorts by month and then by day, so one month's dates come out in calendar order.
    return db::TableBuilder("TbDatCom", "TbDatCom.DB")
        .role("commemorative dates")
        .step(7, "Index Datas Comemorativas")
        .autoInc("Reg")
        .smallInt("Mes")
        .smallInt("Dia")
        .text("Comemoracao", 60)
        .key({"Reg"})
        .index("Is_Mes", {"Mes", "Dia"})
        .build();
}

db::TableDef tbInstr()
{
    return db::TableBuilder("TbInstr", "TbInstr.db")
        .role("education levels")
        .step(8, "Index Grau de Instrução")
        .autoInc("CodInst")
        .text("GrauInstrucao", 40)
        .key({"CodInst"})
        .index("Is_GrauInstrucao", {"GrauInstrucao"})
        .build();
}

db::TableDef tbMinis1()
{
    return db::TableBuilder("TbMinis1", "TbMinis1.db")
        .role("ministries (departments)")
        .step(10, "Index Minsitério")
        .autoInc("CodMnt")
        .text("Ministerio", 30, db::Required)
        .key({"CodMnt"})
        .index("Is_Ministerio", {"Ministerio"})
        .build();
}

db::TableDef tbProfs()
{
    return db::TableBuilder("TbProfs", "TbProfs.db")
        .role("professions")
        .step(11, "Index Profissões")
        .autoInc("CodProfs")
        .text("Profissao", 40)
        .key({"CodProfs"})
        .index("Is_Profissao", {"Profissao"})
        .build();
}

db::TableDef tbRem()
{
    return db::TableBuilder("TbRem", "TbRem.DB")
        .role("kinds of removal")
        .step(12, "Index Remoção")
        .autoInc("CodRem")
        .text("Remocao", 30)
        .key({"CodRem"})
        .index("Is_Remocao", {"Remocao"})
        .build();
}

db::TableDef tbSituc()
{
    return db::TableBuilder("TbSituc", "TbSituc.DB")
        .role("member situations")
        .step(14, "Index Situação")
        .autoInc("CodSitu")
        .text("Situacao", 30)
        .key({"CodSitu"})
        .index("Is_Situacao", {"Situacao"})
        .build();
}

// No screen reads TbUf, TbEstado or TbObreiro; a name beside the key keeps each usable as a list.
db::TableDef tbUf()
{
    // The two-letter code itself is the key; no number is generated.
    return db::TableBuilder("TbUf", "TbUf.db")
        .role("states (no form uses it)")
        .step(15, "Index Estados")
        .text("Estado", 2)
        .text("Nome", 40)
        .key({"Estado"})
        .build();
}

db::TableDef tbLogin()
{
    // Keyed on the user name, so each name has at most one row and a second user with the same
    // name cannot be stored.
    return db::TableBuilder("TbLogin", "TbLogin.db")
        .role("users and passwords")
        .step(21, "Index Login")
        .text("Usuario", 12)
        // Holds the salted crypto_pwhash_str hash, never the password itself; the hash string needs the
        // 128 characters that the 12 of a plain password never would.
        .text("Senha", 128)
        .key({"Usuario"})
        .build();
}

db::TableDef tbCidade()
{
    // UF is required and upper-cased, so every city carries the two-letter state that
    // addPlaceLookups shows beside it.
    return db::TableBuilder("TbCidade", "TbCidade.DB")
        .role("cities")
        .step(36, "Cidades")
        .autoInc("CdCidade")
        .text("Cidade", 40, db::Required)
        .text("UF", 2, db::Required).upper()
        .key({"CdCidade"})
        .index("is_Cidade", {"Cidade"})
        .build();
}

db::TableDef tbNacion()
{
    return db::TableBuilder("TbNacion", "TbNacion.DB")
        .role("nationalities")
        .step(41, "Nacionalidade")
        .autoInc("Cod")
        .text("Nacion", 20)
        .key({"Cod"})
        .index("is_Nacion", {"Nacion"})
        .build();
}

db::TableDef tbSetor()
{
    // With no generated number and Cod required, a sector cannot be saved until the user types a
    // code that no other sector uses.
    return db::TableBuilder("TbSetor", "TbSetor.DB")
        .role("sectors")
        .step(42, "Setor")
        .smallInt("Cod", db::Required) // typed by the user, not generated
        .text("Setor", 30)
        .key({"Cod"})
        .index("is_Setor", {"Setor"})
        .build();
}

db::TableDef tbMinis2()
{
    // is_CdMinis1 groups functions by ministry and then orders them by name, so one ministry's
    // functions list together alphabetically.
    return db::TableBuilder("TbMinis2", "TbMinis2.DB")
        .role("functions (offices) within a ministry")
        .step(43, "Ministério 2")
        .autoInc("Cod")
        .smallInt("CdMinis1")
        .text("SubMinisterio", 25, db::Required)
        .key({"Cod"})
        .index("is_CdMinis1", {"CdMinis1", "SubMinisterio"})
        .build();
}

db::TableDef tbObreiro()
{
    return db::TableBuilder("TbObreiro", "TbObreiro.db")
        .role("no form uses it")
        .step(46, "Obreiros")
        .autoInc("CdMin")
        .text("Nome", 40)
        .key({"CdMin"})
        .build();
}

db::TableDef tbEstCiv()
{
    // Like TbSangue, this table has no index on its name, so any list of it follows the key order.
    return db::TableBuilder("TbEstCiv", "TbEstCiv.DB")
        .role("civil states")
        .step(48, "Index Estado Civil")
        .autoInc("CdEstCiv")
        .text("EstadoCivil", 20)
        .key({"CdEstCiv"})
        .build();
}

db::TableDef tbCampo()
{
    // Besides its indexed name, each field has a 100-character Obs note.
    return db::TableBuilder("TbCampo", "TbCampo.DB")
        .role("fields (groups of congregations)")
        .step(49, "Campo")
        .autoInc("CodCampo")
        .text("Campo", 40)
        .text("Obs", 100)
        .key({"CodCampo"})
        .index("is_Campo", {"Campo"})
        .build();
}

db::TableDef tbEstado()
{
    // Keyed on the two-letter code like TbUf, with the same two fields under other names.
    return db::TableBuilder("TbEstado", "TbEstado.DB")
        .role("states (no form uses it)")
        .step(53, "Estado")
        .text("UF", 2)
        .text("Nome", 40)
        .key({"UF"})
        .build();
}

db::TableDef tbSangue()
{
    return db::TableBuilder("TbSangue", "TbSangue.DB")
        .role("blood groups")
        .step(54, "Grupo sanguinio")
        .autoInc("Cod")
        .text("Nome", 10)
        .key({"Cod"})
        .build();
}

db::TableDef tbCredencial()
{
    // DataValidade gives each credential type a single validity date, and is_Nome orders the types
    // by name.
    return db::TableBuilder("TbCredencial", "TbCredencial.DB")
        .role("credential types")
        .step(56, "Credencial")
        .autoInc("Cod")
        .text("Nome", 30)
        .date("DataValidade")
        .key({"Cod"})
        .index("is_Nome", {"Nome"})
        .build();
}

// A single row; the programs only ever read and edit the first one.
db::TableDef tbConFig()
{
    // No key, index or rebuild step is declared. The Top/Left pairs have the shape
    // PrintPosition::read and save take: one top and one left small integer for each document. The
    // Etiq fields are stored as floating values instead.
    return db::TableBuilder("TbConFig", "TbConFig.db")
        .role("layout and configuration values, a single row")
        .text("Desc", 20)
        .text("Atalho", 70)
        .text("FundoTela", 100)
        .text("LogoTela", 100)
        .text("LogoPrint", 100)
        .text("Img1PrintCartMem", 100)
        .text("Img2PrintCartMem", 100)
        .smallInt("TopCartaMudanca")
        .smallInt("LeftCartaMudanca")
        .smallInt("TopCartaTransfSetor")
        .smallInt("LeftCartaTransfSetor")
        .smallInt("TopCartaRecom")
        .smallInt("LeftCartaRecom")
        .smallInt("TopFichaMembro")
        .smallInt("LeftFichaMembro")
        .smallInt("CdIgreja")
        .smallInt("TopCartaoMembro")
        .smallInt("LeftCartaoMembro")
        .floating("EtiqLeft")
        .floating("EtiqTop")
        .floating("EtiqAltura")
        .floating("EtiqEpaco")
        .build();
}

// The index tool never touches it; its number, assigned by the database, is its key.
db::TableDef tbCargos()
{
    // CdMinisterio is a plain small integer without an index, so finding the offices of one
    // ministry reads the whole table.
    return db::TableBuilder("TbCargos", "TbCargos.db")
        .role("offices per ministry, read by the credential program")
        .autoInc("CodCarg")
        .text("Cargo", 30, db::Required)
        .smallInt("CdMinisterio")
        .key({"CodCarg"})
        .build();
}

} // namespace datastore::coretables
