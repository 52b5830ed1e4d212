#include "datastore/tables/RecordTableGroups.h"

namespace datastore {

// Participant and ministry rows are never deleted by the meeting screens: they are released (CdReuniao = 0)
// and participant rows are reused by the next list generated.
QVector<db::TableDef> meetingTables()
{
    return {
        db::TableBuilder("TbReuPres", "TbReuPres.DB")
            .role("meeting attendance lines")
            .step(34, "Reunião Lista de Presença")
            .autoInc("Cod")
            .smallInt("CdReuniao")
            .smallInt("CdIgreja")
            .integer("CdMem") // member reference; empty on a released row, which waits to be reused
            .integer("CdAss")               // filled only for participants added by hand
            .smallInt("CdMin")
            .date("Data")
            .time("HoraIni")
            .time("HoraFim")
            .smallInt("CdControle") // 1 present, 2 justified, 3 absent
            .text("Obs", 50)
            .key({"Cod"})
            .index("is_CdReuniao", {"CdReuniao"}),

        db::TableBuilder("TbReuniao", "TbReuniao.DB")
            .role("meetings")
            .step(37, "Reunião")
            .autoInc("Cod").format("0000")
            .smallInt("CdTema", db::Required)
            .text("Objetivo", 35, db::Required)
            .date("Data", db::Required)
            .time("HoraIni", db::Required).mask("99:99;1;_")
            .time("HoraFim").mask("99:99;1;_")
            .logical("Lista")
            .logical("Fecha")
            .logical("Realizada")
            .text("Palestrantes", 50)
            .text("Obs", 50)
            .memo("Historico")
            .key({"Cod"})
            .index("is_Data", {"Data"}),

        db::TableBuilder("TbReuMin", "TbReuMin.DB")
            .role("ministries taking part in a meeting")
            .step(38, "Reunião - Ministerios")
            .autoInc("Cod")
            .smallInt("CdReuniao")
            .smallInt("CdMinis")
            .key({"Cod"})
            .index("is_CdReuniao", {"CdReuniao"}),

        // The codes 1, 2 and 3 are fixed by the attendance marking, so they are data, not counters.
        db::TableBuilder("TbReuCtr", "TbReuCtr.DB")
            .role("names of the presence codes")
            .step(39, "Reunião - Controle de presença")
            .integer("Cod")
            .text("Controle", 15)
            .key({"Cod"}),

        db::TableBuilder("TbReuTem", "TbReuTem.db")
            .role("meeting themes")
            .step(40, "Reunião - Tema")
            .autoInc("Cod")
            .text("Tema", 20, db::Required)
            .key({"Cod"})
            .index("is_Tema", {"Tema"}),

        db::TableBuilder("TbControle", "TbControle.db")
            .role("attendance marks with a picture each")
            .step(55, "Controle")
            .autoInc("Cod")
            .text("Controle", 20)
            .picture("Imagem") // JPEG bytes
            .key({"Cod"}),
    };
}

} // namespace datastore
