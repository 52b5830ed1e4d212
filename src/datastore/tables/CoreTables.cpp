/*
 * Declares the member, birthday, congregation, pastor, participation and head-church tables, and
 * assembles coreTables(). That list mixes these tables with the coretables code tables in
 * ascending rebuild-step order, then adds the three tables without a step. Each definition is
 * built fluently. Only TbAniv gets an index added after build().
 */
#include "datastore/Tables.h"

#include "CoreCodeTables.h"

namespace datastore {

namespace {

db::TableDef tbCad()
{
    // Registro is generated and read-only, and it is the number other tables store where they note
    // a member reference. The masks fix the shape typed into Cep, CPF, TituloEleitor and
    // DataConsag, and Email is lower-cased. Is_CodIgr orders one congregation's members by name.
    return db::TableBuilder("TbCad", "TbCad.DB")
        .role("members")
        .step(9, "Index Membros")
        .autoInc("Registro").readOnly()
        .text("Nome", 40, db::Required)
        .smallInt("CodIgr")
        .integer("CdAss")
        .text("Sx", 1).upper()
        .text("Foto", 100)
        .smallInt("CdEstCiv")
        .date("DataCasamento")
        .text("Conjuge", 40)
        .text("Pai", 40)
        .text("Mae", 40)
        .text("Endereco", 50)
        .integer("CdBai")
        .smallInt("CdCidade")
        .text("Cep", 12).mask("99999-999;1;_")
        .text("Fone", 20)
        .text("Celular", 20)
        .date("DataNascimento")
        .text("DiaAniv", 5)
        .smallInt("CdCidNasc")
        .smallInt("CdNacion")
        .integer("CdProfs")
        .text("FoneComercial", 20)
        .text("Email", 50).lower()
        .text("LocalTrab", 30)
        .integer("CdInst")
        .text("CPF", 14).mask("999.999.999-99;0;_")
        .text("RGI", 25).upper()
        .smallInt("Membro")
        .smallInt("CdEclesia")
        .integer("CdMin")
        .smallInt("CdCargo")
        .integer("CdSitu")
        .date("DataBatismo")
        .text("PrOficiante", 30)
        .text("LocBatismo", 30)
        .smallInt("CdCidBatismo")
        .logical("BatEspSan")
        .date("DataBatEspSan")
        .date("DataAdmissao")
        .integer("CdAdm")
        .text("ObsAdm", 30)
        .date("DataExclusao")
        .integer("CdRem")
        .text("Obs", 120)
        .text("TransferidoDe", 40) // the member record card prints it
        .date("DataCad")
        .date("Alteracao")
        .memo("Historico")
        .smallInt("Idade")
        .logical("Ativo")
        .text("TituloEleitor", 24).mask("9999999999-99  /  999  /  9999;0;_")
        .text("TipoSangue", 4)
        .smallInt("CdSangue")
        .integer("CodGeral").format("0000000-000").readOnly()
        .logical("LiderFam")
        .smallInt("CdFamilia")
        .logical("TemFilho")
        .logical("Avo")
        .smallInt("Sapato")
        .smallInt("Cintura")
        .text("Camisa", 2)
        .smallInt("Altura")
        .smallInt("Peso")
        .smallInt("CdCredencial")
        .logical("PrintCredencial")
        .date("DataConsag").mask("!99/99/0000;1;_")
        .key({"Registro"})
        .index("Is_Nome", {"Nome"})
        .index("Is_Endereco", {"Endereco"})
        .index("Is_Membro", {"Membro"})
        .index("Is_CdAss", {"CdAss"})
        .index("Is_Idade", {"Idade"})
        .index("Is_CodIgr", {"CodIgr", "Nome"})
        .build();
}

db::TableDef tbAniv()
{
    // One row per member, keyed on the member's Registro. DatAniv is five characters wide, the
    // width of the "MM/DD" text the comment below describes.
    db::TableDef t = db::TableBuilder("TbAniv", "TbAniv.DB")
                         .role("birthday list, one row per member")
                         .step(4, "Index Aniversariantes")
                         .integer("Registro") // member reference
                         .text("DatAniv", 5)
                         .text("Memb", 3)
                         .smallInt("CdIgr2")
                         .key({"Registro"})
                         .build();
    // A month's birthdays are read without walking every member. "MM/DD" has no letters to fold: the index compares
    // the text as it is, and the rebuild can keep writing it in one statement.
    t.indexes.append(db::IndexDef{QStringLiteral("Is_DatAniv"), {QStringLiteral("DatAniv")}, false});
    // The birthday index is added to the built definition directly, not declared through the
    // builder's index() as the other indexes are.
    return t;
}

db::TableDef tbMemb()
{
    // Member kinds, each with a generated CdMem and a 20-character name indexed for ordered lists.
    return db::TableBuilder("TbMemb", "TbMemb.db")
        .role("member kinds")
        .step(23, "Index Membro")
        .autoInc("CdMem")
        .text("Membro", 20)
        .key({"CdMem"})
        .index("Is_Membro", {"Membro"})
        .build();
}

db::TableDef tbIgr2()
{
    // Reg2 is the congregation number that Signatories::congregation looks up. CdPastor,
    // CdSecretario and CdTesoureiro hold member numbers that it resolves to names through TbCad.
    // Is_Bairro lets the congregations of one neighbourhood code be found by index.
    return db::TableBuilder("TbIgr2", "TbIgr2.DB")
        .role("congregations")
        .step(32, "Cadastro de Igrejas")
        .autoInc("Reg2").format("000")
        .smallInt("CdCampo")
        .text("Igreja", 30, db::Required)
        .logical("Ativo")
        .text("Endereco", 40)
        .smallInt("CdBairro")
        .smallInt("CdCidade")
        .text("Cep", 12).mask("99999-999;1;_")
        .floating("CaixaPostal")
        .text("CaixaCep", 12).mask("99999-999;1;_")
        .text("IgrejaFone", 12)
        .text("IgrejaEmail", 50)
        .text("Cnpj", 20).mask("99.999.999/9999-99;1;_")
        .integer("CdPastor")     // member reference
        .integer("CdTesoureiro") // member reference
        .integer("CdSecretario") // member reference
        .key({"Reg2"})
        .index("Is_Bairro", {"CdBairro"})
        .index("Is_Igreja", {"Igreja"})
        .build();
}

db::TableDef tbPastor()
{
    // Pastors have their own rows with typed names, separate from TbCad, and Is_Nome orders them
    // alphabetically.
    return db::TableBuilder("TbPastor", "TbPastor.db")
        .role("pastors")
        .step(33, "Cadastro de Pastores")
        .autoInc("CodPastor")
        .logical("Ativo")
        .text("Nome", 50, db::Required)
        .text("Sexo", 1).upper()
        .date("DataNasc")
        .text("RG", 20)
        .text("Cpf", 15).mask("999.999.999-99;1;_")
        .text("Conjuge", 50)
        .text("Endereco", 50)
        .smallInt("CdBairro")
        .smallInt("CdCidade")
        .text("Cep", 12).mask("99999-999;1;_")
        .text("Mail", 50)
        .text("Fone", 12)
        .text("Celular", 12)
        .date("DataOrdenacao")
        .date("DataEntrada")
        .date("DataSaida")
        .memo("Obs")
        .key({"CodPastor"})
        .index("Is_Nome", {"Nome"})
        .build();
}

db::TableDef tbEclesi()
{
    // Church, member, ministry, office and entry date are all required, so a participation cannot
    // be saved without them. is_CdMembro lists one member's participations in order of entry.
    return db::TableBuilder("TbEclesi", "TbEclesi.DB")
        .role("members' ministry participations")
        .step(35, "Ministerios de Membros")
        .autoInc("Cod")
        .smallInt("CdIgreja", db::Required)
        .integer("CdMembro", db::Required) // member reference
        .smallInt("CdMinist", db::Required)
        .smallInt("CdCargo", db::Required)
        .date("DataEntrada", db::Required)
        .date("DataSaida")
        .date("DataConsagracao")
        .text("ObjetivoEntrada", 50)
        .text("MotivoSaida", 50)
        .text("Obs", 100)
        .logical("Ativo")
        .key({"Cod"})
        .index("is_CdMembro", {"CdMembro", "DataEntrada"})
        .build();
}

// A single row, never indexed; the table password guards it.
db::TableDef tbIgr()
{
    // password() marks this table as the one that needs the table password.
    // Signatories::headChurch reads the Pastor, Secretario and Tesoureiro texts from its first
    // row.
    return db::TableBuilder("TbIgr", "TbIgr.DB")
        .role("head-church profile, a single row")
        .password()
        .text("Igreja", 60)
        .text("Missao", 50)
        .text("Endereco", 50)
        .text("Bairro", 30)
        .text("Cidade", 30)
        .text("Uf", 2)
        .text("Cep", 9)
        .picture("Logotipo")
        .logical("LogIni")
        .text("IgrFone", 20)
        .text("IgrMail", 40)
        .text("IgrSite", 40)
        .text("Pastor", 30)
        .text("FunPst", 20)
        .text("FonePst", 12)
        .text("CelularPst", 12)
        .text("Secretario", 30)
        .text("FoneSecr", 12)
        .text("CelularSecr", 12)
        .text("Tesoureiro", 30)
        .text("FoneTes", 12)
        .text("CelularTes", 12)
        .text("CNPJ", 20)
        .smallInt("Codigo") // declared by the baptism certificate's query, written by no screen
        .text("TelaFundo", 120)
        .build();
}

} // namespace

// This list is not sorted the way recordTables() is, so its written order is the rebuild order. A
// new table goes in at its step number, and tables with no step go at the end.
QVector<db::TableDef> coreTables()
{
    using namespace coretables;
    // The steps missing from this sequence, such as 3, 5 and 13, belong to record tables (TbAgFon,
    // TbAtas and TbCeps).
    return {
        tbAcesso(),     // 1
        tbAdm(),        // 2
        tbAniv(),       // 4
        tbBairro(),     // 6
        tbDatCom(),     // 7
        tbInstr(),      // 8
        tbCad(),        // 9
        tbMinis1(),     // 10
        tbProfs(),      // 11
        tbRem(),        // 12
        tbSituc(),      // 14
        tbUf(),         // 15
        tbLogin(),      // 21
        tbMemb(),       // 23
        tbIgr2(),       // 32
        tbPastor(),     // 33
        tbEclesi(),     // 35
        tbCidade(),     // 36
        tbNacion(),     // 41
        tbSetor(),      // 42
        tbMinis2(),     // 43
        tbObreiro(),    // 46
        tbEstCiv(),     // 48
        tbCampo(),      // 49
        tbEstado(),     // 53
        tbSangue(),     // 54
        tbCredencial(), // 56
        tbConFig(),     // no rebuild step
        tbIgr(),        // no rebuild step
        tbCargos(),     // no rebuild step
    };
}

} // namespace datastore
