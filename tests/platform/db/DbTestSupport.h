#pragma once

#include "TestDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaDef.h"
#include "platform/db/Table.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QStringList>

#include <functional>
#include <memory>

// A one-table database where the real register would hide the behaviour under test.
namespace dbtest {

inline db::SchemaDef tinySchema()
{
    db::SchemaDef schema;
    schema.tables.append(db::TableBuilder("TbPessoa")
                             .autoInc("Reg")
                             .text("Nome", 30, db::Required)
                             .smallInt("Grupo")
                             .integer("Pontos")
                             .date("Nasc")
                             .time("Hora")
                             .logical("Ativo")
                             .key({"Reg"})
                             .index("Is_Nome", {"Nome"})
                             .index("Is_Grupo", {"Grupo", "Nome"})
                             .build());
    return schema;
}

inline std::unique_ptr<db::Database> openTiny(const QString& alias = QStringLiteral("Mini"))
{
    // The same alias in the same home is the same database: a second connection to it.
    auto database = std::make_unique<db::Database>(testdb::locationFor(alias), tinySchema());
    database->open();
    return database;
}

inline void addPeople(db::Database& database, const QStringList& names, int grupo = 1)
{
    for (const QString& name : names)
        database.insert(QStringLiteral("TbPessoa"), {{QStringLiteral("Nome"), name}, {QStringLiteral("Grupo"), grupo}});
}

// Every value of one field, in the data set's order, read through the row positions.
inline QStringList column(const db::DataSet& ds, const QString& field)
{
    QStringList out;
    for (int row = 0; row < ds.recordCount(); ++row)
        out.append(ds.valueAt(row, field).toString());
    return out;
}

// The rows as a table opened afresh with the same order and filter lists them: what is really stored.
inline QStringList freshColumn(db::Database& database, const db::Table& like,
                               const std::function<void(db::Table&)>& arrangeOrder, const QString& field)
{
    db::Table fresh(database, like.def().name);
    arrangeOrder(fresh);
    fresh.setFilter(like.filter());
    fresh.open();
    return column(fresh, field);
}

} // namespace dbtest
