/*
 * Declares the register tables and builds recordTables(), which joins the register, letter and
 * meeting groups and sorts them by rebuild step. Each table is written as a builder chain without
 * build(), and the list initialiser converts each one into a TableDef. schema() places the result
 * after all the core tables.
 */
#include "datastore/Tables.h"
#include "datastore/tables/RecordTableGroups.h"

#include <algorithm>

namespace datastore {

// Contacts, minutes, the postal directory, events, families, property, visitors, tasks, groups and
// visitor follow-up, each with its own rebuild step.
QVector<db::TableDef> registerTables()
{
    // The entries are written in step order here, but recordTables() sorts them anyway. TbCeps
    // stores its key with the hyphen, so a code typed without one does not match. TbTarefa's
    // Is_Data orders tasks by date and then time, on the Data field that pendingTasksUntil filters
    // with Realizado. TbPatrim's Is_CodIgr2 lists one congregation's property by name. TbVisPed
    // and TbVisitb both reach their visitor through CdVisita, and TbVisitb's index orders one
    // visitor's history by date.
    return {
        db::TableBuilder("TbAgFon", "TbAgFon.DB")
            .role("telephone and contact book")
            .step(3, "Index Agenda")
            .autoInc("Registro")
            .smallInt("CdIgr2")
            .text("Nome", 50)
            .text("Endereco", 50)
            .text("Bairro", 40) // typed as text, not a neighbourhood code
            .text("Cidade", 40)
            .text("Uf", 2).upper()
            .text("Fone1", 12)
            .text("Fone2", 12)
            .text("Fone3", 12)
            .text("Local1", 20)
            .text("Local2", 20)
            .text("Local3", 20)
            .text("Email1", 50)
            .text("Email2", 50)
            .key({"Registro"})
            .index("Is_Nome", {"Nome"}),

        db::TableBuilder("TbAtas", "TbAtas.DB")
            .role("minutes")
            .step(5, "Index Atas")
            .autoInc("Reg")
            .date("Data")
            .memo("Ata") // formatted (rich) text
            .smallInt("CdIgr2")
            .key({"Reg"}),

        // The postal code itself is the key: one directory row per code.
        db::TableBuilder("TbCeps", "TbCeps.DB")
            .role("street directory by postal code")
            .step(13, "Index CEPs")
            .text("Cep", 9, db::Required).mask("00000-000;1;_") // hyphen stored: "00000-000"
            .text("Tipo", 3, db::Required)
            .text("Nome", 50, db::Required)
            .smallInt("CdBairro")
            .smallInt("CdCidade")
            .text("De_Ate", 30)
            .key({"Cep"})
            .index("Is_Nome", {"Nome"}),

        db::TableBuilder("TbEvento", "TbEvento.DB")
            .role("events")
            .step(16, "Index Eventos")
            .autoInc("Reg")
            .date("Data")
            .text("Titulo", 30)
            .memo("Evento")
            .smallInt("CdIgr2")
            .key({"Reg"})
            .index("Is_Data", {"Data"}),

        // LidNom, End and CdBai are copies of the leader's member row, refreshed on every save.
        db::TableBuilder("TbFam", "TbFam.DB")
            .role("families")
            .step(17, "Index Famílias")
            .autoInc("CodFam")
            .smallInt("CdIgr2")
            .integer("Lider") // member reference
            .text("LidNom", 40)
            .text("End", 50) // the leader's whole address
            .floating("CdBai")
            .memo("Detalhes") // formatted (rich) text
            .key({"CodFam"})
            .index("Is_End", {"End"})
            .index("Is_Lider", {"Lider"})
            .index("Is_LidNom", {"LidNom"}),

        // Keyed on the member, so a member belongs to at most one family.
        db::TableBuilder("TbGrFam", "TbGrFam.db")
            .role("members of families")
            .step(18, "Index Familiares")
            .integer("RegMem") // member reference
            .floating("CodFam")
            .smallInt("CdIgr2")
            .key({"RegMem"})
            .index("Is_CodFam", {"CodFam"}),

        db::TableBuilder("TbPatrim", "TbPatrim.DB")
            .role("property items")
            .step(19, "Index Patrimônio")
            .autoInc("Cod")
            .text("Nome", 30, db::Required)
            .floating("Quantidade", db::Required)
            .text("Marca", 20)
            .text("Modelo", 20)
            .text("Serie", 20)
            .text("Estado", 30)
            .integer("CdMinist", db::Required)
            .text("Responsavel", 30)
            .text("Local", 30)
            .date("DataEntrada")
            .text("Historico", 40)
            .date("DataSaida")
            .text("Motivo", 40)
            .smallInt("CodIgr2")
            .memo("Obs")
            .key({"Cod"})
            .index("Is_CdMinist", {"CdMinist"})
            .index("Is_Nome", {"Nome"})
            .index("Is_CodIgr2", {"CodIgr2", "Nome"}),

        db::TableBuilder("TbVisita", "TbVisita.DB")
            .role("visitors")
            .step(20, "Index Visitantes")
            .autoInc("CodVis")
            .smallInt("CdIgr2")
            .text("Nome", 40)
            .text("Endereco", 40)
            .smallInt("CdBairro")
            .smallInt("CdCidade")
            .text("Cep", 12).mask("99999-999;1;_")
            .date("DataVisita")
            .text("Fone", 12)
            .text("Obs", 50)
            .key({"CodVis"})
            .index("Is_Nome", {"Nome"})
            .index("Is_Endereco", {"Endereco"})
            .index("Is_CdIgr2", {"CdIgr2"}),

        // Realizado mirrors "DataOk is filled"; the start-up reminder counts on it.
        db::TableBuilder("TbTarefa", "TbTarefa.db")
            .role("task agenda")
            .step(22, "Index Tarefas")
            .autoInc("Cod")
            .date("Data")
            .time("Hora")
            .text("Atividade", 60)
            .memo("Obs")
            .text("Fone", 20)
            .text("Celular", 20)
            .logical("Realizado")
            .date("DataOk")
            .key({"Cod"})
            .index("Is_Data", {"Data", "Hora"}),

        db::TableBuilder("TbGrup1", "TbGrup1.DB")
            .role("groups and cells")
            .step(29, "Cadastro de Grupos")
            .autoInc("RegGrup")
            .text("NomeGrup", 40)
            .integer("Lider") // member reference
            .smallInt("CdIgr2")
            .key({"RegGrup"}),

        // NomeAbr is the member's name cut to 12 characters, kept only to order the participants.
        db::TableBuilder("TbGrup2", "TbGrup2.db")
            .role("members of groups")
            .step(30, "Cadastro de Membros nos Grupos")
            .autoInc("Reg")
            .integer("CodGrup1")
            .integer("CodMem") // member reference
            .text("NomeAbr", 12)
            .key({"Reg"})
            .index("Is_CodGrup1", {"CodGrup1"})
            .index("Is_CodMem", {"CodMem"})
            .index("Is_NomeAbr", {"NomeAbr"}),

        // Planned activities follow their visitor (CdVisita holds a CodVis, so it is as wide); CdIgr2 repeats the
        // visitor's congregation.
        db::TableBuilder("TbVisPed", "TbVisPed.DB")
            .role("follow-up tasks of a visitor")
            .step(50, "Visitas Controle")
            .autoInc("Reg")
            .smallInt("CdIgr2")
            .integer("CdVisita") // visitor reference
            .smallInt("CdAtividade")
            .date("Data")
            .time("Hora")
            .text("Respons", 20)
            .memo("Obs")
            .logical("AtivOk")
            .key({"Reg"})
            .index("is_CdIgr2", {"CdIgr2"})
            .index("is_CdVisita", {"CdVisita"}),

        db::TableBuilder("TbVisitb", "TbVisitb.DB")
            .role("visit history entries")
            .step(51, "Visita Acompanhamento")
            .autoInc("Reg")
            .integer("CdVisita")
            .date("Data")
            .text("Atividade", 100)
            .key({"Reg"})
            .index("is_CdVisita", {"CdVisita", "Data"}),

        db::TableBuilder("TbVisAtv", "TbVisAtv.DB")
            .role("kinds of visit activity")
            .step(52, "Visita - Atividades")
            .autoInc("CodAtiv")
            .text("Atividade", 25)
            .key({"CodAtiv"})
            .index("is_Atividade", {"Atividade"}),
    };
}

QVector<db::TableDef> recordTables()
{
    // The groups are joined as register, then letter, then meeting. After sorting, that order
    // holds only among tables with equal steps.
    QVector<db::TableDef> tables = registerTables() + letterTables() + meetingTables();
    // stable_sort keeps tables with equal rebuildStep values in their joined order. If a letter
    // table had step 24, it would land between TbTarefa (22) and TbGrup1 (29).
    std::stable_sort(tables.begin(), tables.end(),
                     [](const db::TableDef& a, const db::TableDef& b) { return a.rebuildStep < b.rebuildStep; });
    // The sort orders the record tables only among themselves, because schema() adds them after
    // coreTables() without sorting the whole list.
    return tables;
}

} // namespace datastore
