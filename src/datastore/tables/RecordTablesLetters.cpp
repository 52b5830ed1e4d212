/*
 * Declares the letter and certificate tables of the record store as builder chains and returns
 * them together as one list of table definitions. Each table is described once: its name and file,
 * a role text, a numbered step with its caption, its fields in column order with their sizes, the
 * primary key and any secondary indexes.
 */
#include "datastore/tables/RecordTableGroups.h"

namespace datastore {

// Colours are stored as the decimal text of the platform's integer colour, fonts by family name.
QVector<db::TableDef> letterTables()
{
    // The nine tables come back in the order listed. In every one the primary key is its single
    // auto-increment field (Reg or Cod), and only TbCrtPed and TbCartMud add further indexes. The
    // fields marked db::Required are Formato in TbConvt and the church, member and date columns of
    // TbTranSet and TbCartaRecom. TbCartMud leaves those same columns optional. TbCartaRecom
    // repeats the columns of TbTranSet except the Obs memo.
    return {
        db::TableBuilder("TbAniCar", "TbAniCar.db")
            .role("birthday letter template")
            .step(24, "Carta Aniversariantes")
            .autoInc("Reg")
            .memo("Text")
            .text("SaudF", 50)
            .text("SaudM", 50)
            .text("SaudFont", 30)
            .smallInt("SuadSize")
            .text("TextFont", 30)
            .smallInt("TextSize")
            .key({"Reg"}),

        // One row: the certificate looks the same from one run to the next.
        db::TableBuilder("TbCerBat", "TbCerBat.db")
            .role("baptism certificate template")
            .step(25, "Certificado de Batismo")
            .autoInc("Reg")
            .memo("Texto") // formatted (rich) text; the certificate prints its plain text
            .text("TextoFonte", 30)
            .smallInt("TextoSize")
            .text("TextoCor", 12)
            .memo("Voto")
            .text("Moldura", 70) // background picture path; empty means the built-in one
            .text("Fonte1", 30)
            .smallInt("Size1")
            .text("Cor1", 12)
            .text("Fonte2", 30)
            .smallInt("Size2")
            .text("Cor2", 12)
            .key({"Reg"}),

        db::TableBuilder("TbConvt", "TbConvt.db")
            .role("invitation letters")
            .step(26, "Carta Convite")
            .autoInc("Reg")
            .text("Cabecalho", 20)
            .memo("Texto")
            .date("Data")
            .smallInt("Formato", db::Required) // invitations per sheet, 1 to 4
            .text("CabFont", 35)
            .text("CabCor", 20)
            .smallInt("CabSize")
            .text("TexFont", 35)
            .text("TexCor", 20)
            .smallInt("TexSize")
            .key({"Reg"}),

        db::TableBuilder("TbCrtApr", "TbCrtApr.db")
            .role("presentation letter template")
            .step(27, "Carta de Apresentação")
            .autoInc("Reg")
            .text("Saudacao", 50)
            .memo("Text")
            .key({"Reg"}),

        // TransfOk mirrors "DataConf is filled" and is recomputed on every save.
        db::TableBuilder("TbCrtTrs", "TbCrtTrs.db")
            .role("transfer letters sent")
            .step(28, "Carta de Transferência de Membros")
            .autoInc("Reg")
            .integer("CodMem") // member reference
            .text("Igreja", 50)
            .text("Endereco", 50)
            .text("Bairro", 40)
            .text("Cidade", 40)
            .text("Uf", 2)
            .text("Cep", 12).mask("00000\\-999;1;_")
            .text("Contato", 40)
            .text("Distrito", 40)
            .text("Orgao", 40)
            .floating("Ata")
            .date("DataAta")
            .date("DataAss")
            .floating("Voto")
            .date("DataEnvio")
            .date("DataConf")
            .logical("TransfOk")
            .smallInt("CdIgr2")
            .key({"Reg"}),

        // The people asking to join are typed in, not members yet; Aceite mirrors "DataAceite is filled".
        db::TableBuilder("TbCrtPed", "TbCrtPed.db")
            .role("requests for transfer letters")
            .step(31, "Pedido de Trasnferência")
            .autoInc("Reg")
            .smallInt("CdIgr2")
            .text("Igreja", 50)
            .text("End", 50)
            .text("Bairro", 40)
            .text("Cidade", 40)
            .text("Uf", 2)
            .text("Cep", 12).mask("00000\\-999;1;_")
            .text("Distrito", 30)
            .text("Orgao", 30)
            .text("Nome", 40)
            .date("DataNasc")
            .date("DataBat")
            .text("Conjuge", 40)
            .date("ConjDtNas")
            .date("ConjDtBat")
            .text("Filho1", 40)
            .date("F1DtNas")
            .date("F1DtBat")
            .text("Filho2", 40)
            .date("F2DtNas")
            .date("F2DtBat")
            .text("Filho3", 40)
            .date("F3DtNas")
            .date("F3DtBat")
            .text("Filho4", 40)
            .date("F4DtNas")
            .date("F4DtBat")
            .text("Filho5", 40)
            .date("F5DtNas")
            .date("F5DtBat")
            .date("DataPed")
            .date("DataRetorno")
            .date("DataAceite")
            .logical("Aceite")
            .key({"Reg"})
            .index("Is_Cidade", {"Cidade"})
            .index("Is_Conjuge", {"Conjuge"})
            .index("Is_Nome", {"Nome"}),

        // The sector letters copy the member's ministry, office and consecration date when issued.
        db::TableBuilder("TbTranSet", "TbTranSet.DB")
            .role("sector transfer letters")
            .step(44, "Transferencia entre setor")
            .autoInc("Cod")
            .smallInt("CdIgreja", db::Required)
            .integer("CdMembro", db::Required) // member reference
            .text("ParaSetor", 30)
            .text("Local", 30)
            .date("Data", db::Required)
            .smallInt("CdMinisterio")
            .smallInt("CdCargo")
            .date("DataCons")
            .memo("Obs")
            .key({"Cod"}),

        db::TableBuilder("TbCartaRecom", "TbCartaRecom.DB")
            .role("recommendation letters")
            .step(45, "Carta de Recomendação")
            .autoInc("Cod")
            .smallInt("CdIgreja", db::Required)
            .integer("CdMembro", db::Required) // member reference
            .text("ParaSetor", 30)
            .text("Local", 30)
            .date("Data", db::Required)
            .smallInt("CdMinisterio")
            .smallInt("CdCargo")
            .date("DataCons")
            .key({"Cod"}),

        // The change letter leaves CdMinisterio, CdCargo and DataConsagracao empty; they keep the table's shape.
        db::TableBuilder("TbCartMud", "TbCartMud.DB")
            .role("change-of-church letters")
            .step(47, "Carta de Mudança")
            .autoInc("Reg")
            .smallInt("CdIgreja")
            .integer("CdMembro") // member reference
            .text("Congregacao", 20)
            .text("Cidade", 30)
            .text("Local", 30)
            .date("Data")
            .smallInt("CdMinisterio")
            .smallInt("CdCargo")
            .date("DataConsagracao")
            .memo("Obs")
            .key({"Reg"})
            .index("is_Data", {"Data"}),
    };
}

} // namespace datastore
