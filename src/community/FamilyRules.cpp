/*
 * Checks TbFam (families, with their Lider) and TbGrFam (member rows) to decide whether a person
 * may lead or join a family, and turns each result into a message. An Ok result maps to an empty
 * string. hasMembers says whether a family has any member rows. copyLeader fills a family row's
 * name, address and neighbourhood from its leader's TbCad record, and returns false when either
 * the leader field or that record is missing.
 */
#include "FamilyRules.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace community {

namespace {

const QString Lider = QStringLiteral("Lider");
const QString CodFam = QStringLiteral("CodFam");
const QString RegMem = QStringLiteral("RegMem");

} // namespace

FamilyRules::Check FamilyRules::leaderCheck(db::Database& db, qint64 registro, qint64 ownFamily)
{
    // Leading another family is checked first. ownFamily excludes the family being edited: if
    // person 120 leads family 7, checking 120 for family 7 passes this test. Any member row, in
    // any family, then gives InAFamily.
    if (db.count(QStringLiteral("TbFam"), db::Filter::eq(Lider, registro) && db::Filter::ne(CodFam, ownFamily)) > 0)
        return Check::LeadsAFamily;
    if (db.count(QStringLiteral("TbGrFam"), db::Filter::eq(RegMem, registro)) > 0)
        return Check::InAFamily;
    return Check::Ok;
}

FamilyRules::Check FamilyRules::memberCheck(db::Database& db, qint64 registro, qint64 ownRow)
{
    // The member-row count is skipped when registro equals ownRow, so re-saving a row with its own
    // member is not a duplicate. The leader test below has no such exemption.
    if (registro != ownRow && db.count(QStringLiteral("TbGrFam"), db::Filter::eq(RegMem, registro)) > 0)
        return Check::InAFamily;
    // Heading one household and belonging to another is a contradiction in the register.
    if (db.count(QStringLiteral("TbFam"), db::Filter::eq(Lider, registro)) > 0)
        return Check::LeadsAFamily;
    return Check::Ok;
}

QString FamilyRules::leaderMessage(Check check)
{
    switch (check) {
    case Check::LeadsAFamily:
        return QStringLiteral("Lider já cadastrado!");
    case Check::InAFamily:
        return QStringLiteral("Lider já cadastrado como membro de uma família!");
    case Check::Ok:
        break;
    }
    // Ok, and any value not listed, gives an empty message.
    return {};
}

QString FamilyRules::memberMessage(Check check)
{
    switch (check) {
    case Check::LeadsAFamily:
        return QStringLiteral("Lider já cadastrado!");
    case Check::InAFamily:
        return QStringLiteral("Membro já cadastrado em uma família!");
    case Check::Ok:
        break;
    }
    return {};
}

bool FamilyRules::hasMembers(db::Database& db, qint64 codFam)
{
    return db.count(QStringLiteral("TbGrFam"), db::Filter::eq(CodFam, codFam)) > 0;
}

bool FamilyRules::copyLeader(db::DataSet& family)
{
    const QVariant leader = family.value(Lider);
    // Without a leader the family row is left untouched and false tells the caller nothing was
    // copied.
    if (leader.isNull())
        return false;
    db::Query member(family.database());
    db::QueryDef def;
    def.from = QStringLiteral("TbCad");
    def.select = {QStringLiteral("Nome"), QStringLiteral("Endereco"), QStringLiteral("CdBai")};
    def.where = db::Filter::eq(QStringLiteral("Registro"), leader);
    member.setDefinition(def);
    member.open();
    // A leader number with no TbCad row also returns false and leaves the family row unchanged.
    if (member.isEmpty())
        return false;
    family.setValue(QStringLiteral("LidNom"), member.value(QStringLiteral("Nome")));
    family.setValue(QStringLiteral("End"), member.value(QStringLiteral("Endereco")));
    family.setValue(QStringLiteral("CdBai"), member.value(QStringLiteral("CdBai")));
    return true;
}

} // namespace community
