#pragma once

#include "platform/db/SchemaDef.h"

// The small code tables and the system tables of the core set; coreTables() puts them in rebuild order.
namespace datastore::coretables {

db::TableDef tbAcesso();
db::TableDef tbAdm();
db::TableDef tbBairro();
db::TableDef tbDatCom();
db::TableDef tbInstr();
db::TableDef tbMinis1();
db::TableDef tbProfs();
db::TableDef tbRem();
db::TableDef tbSituc();
db::TableDef tbUf();
db::TableDef tbLogin();
db::TableDef tbCidade();
db::TableDef tbNacion();
db::TableDef tbSetor();
db::TableDef tbMinis2();
db::TableDef tbObreiro();
db::TableDef tbEstCiv();
db::TableDef tbCampo();
db::TableDef tbEstado();
db::TableDef tbSangue();
db::TableDef tbCredencial();
db::TableDef tbConFig();
db::TableDef tbCargos();

} // namespace datastore::coretables
