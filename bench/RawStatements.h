#pragma once

#include "RawEngine.h"

#include "platform/db/SchemaDef.h"
#include "platform/db/SqlDialect.h"

#include <QString>
#include <QVariantMap>

namespace bench {

// The statement texts our layer sends (as the server's statement log shows them), written for the raw engine:
// quoted names, the engine's placeholders, nulls first in an ascending order on the server.
class RawStatements {
public:
    RawStatements(const RawEngine& engine, const db::SqlDialect& dialect) : m_engine(engine), m_dialect(dialect) {}

    static std::string name(const QString& identifier); // "Nome" quoted
    // ORDER BY of an index: a Portuguese text field by its folded copy, then its bytes; the row id last.
    std::string orderBy(const db::TableDef& table, const QString& index) const;
    // The row ids in an index's order, under `where` (already written with placeholders from 1).
    std::string keys(const db::TableDef& table, const std::string& where, const QString& index) const;
    // A page of rows by their ids: the row id and every field.
    std::string page(const db::TableDef& table, int ids) const;
    // One row's row id and `fields` by its row id.
    std::string oneRow(const db::TableDef& table, const QStringList& fields) const;
    // An insert of `fields` and their folded copies, answering the row id on the server.
    std::string insert(const db::TableDef& table, const QStringList& fields) const;
    // The values for insert(): `values` by field (missing ones null), stored as the layer stores them.
    std::vector<RawValue> insertValues(const db::TableDef& table, const QStringList& fields,
                                       const QVariantMap& values) const;
    // A statement of the layer's dialect with its `?` places written for the raw engine.
    std::string placed(const QString& dialectSql) const;

    // Every field of a post's insert: all but an engine-numbered key.
    static QStringList postedFields(const db::TableDef& table);
    RawValue stored(const db::FieldDef& field, const QVariant& value) const;

private:
    const RawEngine& m_engine;
    const db::SqlDialect& m_dialect;
};

} // namespace bench
