/*
 * Builds the register shared by the meeting tests and reads their participant rows back. members()
 * is the single source of the people: addRegister inserts them, and the tests compare their
 * results against the same list. addMeeting creates a fresh theme and a meeting row for each call,
 * then adds one link row per ministry in the order given. attendance and participantValue query
 * the participant table TbReuPres by meeting, so tests check what was saved rather than what a
 * form holds.
 */
#include "MeetingFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace meetingtest {

// The names contain <, &, quotes and accented letters, so whatever displays them must keep these
// characters intact. Two members are inactive, and only 101 and 106 carry a cdAss number.
QVector<Member> members()
{
    return {
        {101, QStringLiteral("Ana <Maria> & Cia"), Sede, Louvor, true, 5501},
        {102, QStringLiteral("Bruno Árias"), Vila, Louvor, true},
        {103, QStringLiteral("Célia Dias"), Sede, Diaconia, true},
        {104, QStringLiteral("Davi Souza"), Vila, Diaconia, true},
        {105, QStringLiteral("Érica Lima"), Vila, Diaconia, true},
        {106, QStringLiteral("Fábio Nunes"), Sede, Jovens, true, 7702},
        {107, QStringLiteral("Alice Inativa"), Sede, Louvor, false},
        {108, QStringLiteral("Abel Inativo"), Vila, Diaconia, false},
    };
}

void addRegister(db::Database& db)
{
    db.insert(QStringLiteral("TbMinis1"), {{"CodMnt", Louvor}, {"Ministerio", QStringLiteral("Louvor")}});
    db.insert(QStringLiteral("TbMinis1"),
              {{"CodMnt", Diaconia}, {"Ministerio", QStringLiteral("Diaconia \"Ágape\" Łódź")}});
    db.insert(QStringLiteral("TbMinis1"), {{"CodMnt", Jovens}, {"Ministerio", QStringLiteral("Jovens")}});
    db.insert(QStringLiteral("TbIgr2"), {{"Reg2", Sede}, {"Igreja", QStringLiteral("Sede Central")}});
    db.insert(QStringLiteral("TbIgr2"), {{"Reg2", Vila}, {"Igreja", QStringLiteral("Vila São José & <Filhos>")}});
    // A cdAss of 0 is stored as null: member 102 gets a null CdAss, while 101 gets 5501. Every row
    // is flagged as a member.
    for (const Member& m : members())
        db.insert(QStringLiteral("TbCad"), {{"Registro", m.registro},
                                            {"Nome", m.nome},
                                            {"CodIgr", m.congregation},
                                            {"CdMin", m.ministry},
                                            {"Ativo", m.active},
                                            {"CdAss", m.cdAss ? QVariant(m.cdAss) : QVariant()},
                                            {"Membro", 1}});
}

// Returns the new row's id, narrowed to int like the other ids here.
int addTheme(db::Database& db, const QString& tema)
{
    return int(db.insert(QStringLiteral("TbReuTem"), {{"Tema", tema}}));
}

// Keys in extra replace the defaults one by one. For example, {"Lista", true} changes only that
// flag, and the date and times stay as they are.
int addMeeting(db::Database& db, const QList<int>& ministries, const QVariantMap& extra)
{
    QVariantMap v{{"CdTema", addTheme(db)},     {"Objetivo", QStringLiteral("Preparar <obreiros>")},
                  {"Data", QDate(2026, 3, 14)}, {"HoraIni", QTime(19, 30)},
                  {"HoraFim", QTime(21, 0)},    {"Lista", false}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    const int meeting = int(db.insert(QStringLiteral("TbReuniao"), v));
    for (int m : ministries)
        db.insert(QStringLiteral("TbReuMin"), {{"CdReuniao", meeting}, {"CdMinis", m}});
    return meeting;
}

// Rows come ordered by Cod, the row number, so reused low numbers sort before new ones. Each entry
// reads like "101:3".
QStringList attendance(db::Database& db, int meeting)
{
    db::Query q(db);
    q.setDefinition({.from = QStringLiteral("TbReuPres"),
                     .select = {QStringLiteral("CdMem"), QStringLiteral("CdControle")},
                     .where = db::Filter::eq(QStringLiteral("CdReuniao"), meeting),
                     .order = {{QStringLiteral("Cod")}}});
    q.open();
    QStringList out;
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, QStringLiteral("CdMem")).toString() + u':' +
                   q.valueAt(row, QStringLiteral("CdControle")).toString();
    return out;
}

// Returns a null QVariant when the member has no row in that meeting.
QVariant participantValue(db::Database& db, int meeting, int member, const QString& field)
{
    db::Query q(db);
    q.setDefinition({.from = QStringLiteral("TbReuPres"),
                     .select = {field},
                     .where = db::Filter::eq(QStringLiteral("CdReuniao"), meeting) &&
                              db::Filter::eq(QStringLiteral("CdMem"), member)});
    q.open();
    return q.isEmpty() ? QVariant() : q.value(field);
}

} // namespace meetingtest
