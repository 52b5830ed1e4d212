#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <optional>

namespace db {

// Field types of the register; how each is stored is the dialect's business.
enum class FieldType {
    AutoInc,  // 32-bit key assigned by the database, never reused
    Integer,  // 32-bit
    SmallInt, // 16-bit
    Float,    // 64-bit floating point
    Text,     // at most `length` characters (20 when the declaration gives none)
    Date,
    Time,
    DateTime,
    Logical, // true, false or never set
    Memo,    // free text of any length
    Picture, // an image stored in the row
};

// How typed letters are stored.
enum class LetterCase { Normal, Upper, Lower };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int length = 0; // characters, for Text; 0 elsewhere
    bool required = false;
    // Presentation, read by controls, grid columns and reports alike.
    QString editMask;      // "99999-999;1;_": typing goes through it (see ui::EditMask)
    QString displayFormat; // "000": how a number shows (see db::formatNumber)
    QString displayLabel;  // the caption screens give the field, when it is not the field's own name
    LetterCase letterCase = LetterCase::Normal;
    bool readOnly = false; // shown, never typed (a general code, a register number)
    // A text field an index orders by keeps a stored, folded copy beside it (see Collation::fold): the Portuguese
    // order is then a plain byte order on both engines, needs nothing registered, and every tool can read it.
    bool sortKey = false;

    QString sortKeyColumn() const { return name + QStringLiteral("_Ordem"); }

    bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
    bool isNumeric() const
    {
        return type == FieldType::AutoInc || type == FieldType::Integer || type == FieldType::SmallInt ||
               type == FieldType::Float;
    }
};

struct IndexDef {
    QString name; // the logical name as the forms know it (e.g. "Is_Nome"); see TableDef::storedIndexName
    QStringList fields;
    bool caseInsensitive = true;
};

struct TableDef {
    QString name;             // "TbCad": what programs open and what SQL names
    QString file;             // "TbCad.DB": the original file name, kept for messages and documentation
    QString role;             // one line, Portuguese or English, for documentation
    QStringList primaryKey;   // field names; empty for none
    QVector<FieldDef> fields; // in the order of the table's structure
    QVector<IndexDef> indexes;
    int rebuildStep = 0;     // position in the index tool's run; 0 = never touched by it
    QString progressCaption; // what the index tool shows while working on this table
    bool passwordProtected = false;

    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
    bool hasAutoIncKey() const;

    // Index names are per table in the register but global in an SQL database, so the stored name is
    // the table name, two underscores and the logical name: TbCad + Is_Nome -> "TbCad__Is_Nome".
    static QString storedIndexName(const QString& table, const QString& logicalName);
    QString storedIndexName(const IndexDef& index) const { return storedIndexName(name, index.name); }
};

// Fluent declaration of a table, so the schema reads like the register's field tables.
class TableBuilder {
public:
    explicit TableBuilder(const QString& name, const QString& file = {});

    TableBuilder& role(const QString& text);
    TableBuilder& step(int rebuildStep, const QString& progressCaption);
    TableBuilder& key(std::initializer_list<QString> fields);
    TableBuilder& password();

    TableBuilder& autoInc(const QString& field);
    TableBuilder& integer(const QString& field, bool required = false);
    TableBuilder& smallInt(const QString& field, bool required = false);
    TableBuilder& floating(const QString& field, bool required = false);
    TableBuilder& text(const QString& field, int length = 20, bool required = false);
    TableBuilder& date(const QString& field, bool required = false);
    TableBuilder& time(const QString& field, bool required = false);
    TableBuilder& dateTime(const QString& field, bool required = false);
    TableBuilder& logical(const QString& field, bool required = false);
    TableBuilder& memo(const QString& field, bool required = false);
    TableBuilder& picture(const QString& field);

    TableBuilder& index(const QString& name, std::initializer_list<QString> fields);

    // Presentation of the field declared last.
    TableBuilder& mask(const QString& editMask);
    TableBuilder& format(const QString& displayFormat);
    TableBuilder& label(const QString& displayLabel);
    TableBuilder& upper();
    TableBuilder& lower();
    TableBuilder& readOnly();

    TableDef build() const;
    operator TableDef() const { return build(); }

private:
    FieldDef& last();
    TableBuilder& add(const QString& field, FieldType type, int length, bool required);
    TableDef m_def;
};

constexpr bool Required = true;

struct SchemaDef {
    int version = 1;
    QVector<TableDef> tables; // rebuild order first, then the tables the index tool never touches

    const TableDef* table(const QString& name) const; // case-insensitive on the name
    QVector<const TableDef*> rebuildOrder() const;    // tables with a rebuild step, by step
};

} // namespace db
