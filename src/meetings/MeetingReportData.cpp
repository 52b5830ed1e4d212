/*
 * Loads everything the meeting reports need in three queries: the meeting's theme and schedule,
 * the ministries registered for it, and every presence row with member, ministry and congregation
 * names joined in. After loading, the helpers work on the participant list alone. They give sorted
 * sets of distinct codes, take names from the first matching participant, and count rows filtered
 * by presence, congregation and ministry.
 */
#include "MeetingReportData.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <set>

namespace meetings {

MeetingReportData MeetingReportData::load(db::Database& database, int meeting)
{
    MeetingReportData d;
    d.cod = meeting;
    {
        db::Query q(database);
        // The meeting's own row, with the theme name joined from TbReuTem through CdTema.
        q.setDefinition({.from = QStringLiteral("TbReuniao"),
                         .joins = {{QStringLiteral("TbReuTem"), QStringLiteral("TbReuniao.CdTema"),
                                    QStringLiteral("TbReuTem.Cod")}},
                         .select = {QStringLiteral("TbReuTem.Tema AS Tema"), QStringLiteral("TbReuniao.Objetivo"),
                                    QStringLiteral("TbReuniao.Data"), QStringLiteral("TbReuniao.HoraIni"),
                                    QStringLiteral("TbReuniao.HoraFim")},
                         .where = db::Filter::eq(QStringLiteral("TbReuniao.Cod"), meeting)});
        q.open();
        d.theme = q.asString(QStringLiteral("Tema"));
        d.objetivo = q.asString(QStringLiteral("Objetivo"));
        d.date = q.asDate(QStringLiteral("Data"));
        d.start = q.asTime(QStringLiteral("HoraIni"));
        d.end = q.asTime(QStringLiteral("HoraFim"));
    }
    {
        db::Query q(database);
        // The ministries registered for the meeting, ordered by TbReuMin.Cod.
        q.setDefinition({.from = QStringLiteral("TbReuMin"),
                         .joins = {{QStringLiteral("TbMinis1"), QStringLiteral("TbReuMin.CdMinis"),
                                    QStringLiteral("TbMinis1.CodMnt")}},
                         .select = {QStringLiteral("TbReuMin.CdMinis"), QStringLiteral("TbMinis1.Ministerio")},
                         .where = db::Filter::eq(QStringLiteral("TbReuMin.CdReuniao"), meeting),
                         .order = {{QStringLiteral("TbReuMin.Cod")}}});
        q.open();
        for (int row = 0; row < q.recordCount(); ++row)
            d.ministries.append({q.valueAt(row, QStringLiteral("CdMinis")).toInt(),
                                 q.valueAt(row, QStringLiteral("Ministerio")).toString()});
    }
    // Presence rows ordered by Cod. The joins copy the congregation, member and ministry names
    // into each participant.
    db::Query q(database);
    q.setDefinition(
        {.from = QStringLiteral("TbReuPres"),
         .joins = {{QStringLiteral("TbCad"), QStringLiteral("TbReuPres.CdMem"), QStringLiteral("TbCad.Registro")},
                   {QStringLiteral("TbMinis1"), QStringLiteral("TbReuPres.CdMin"), QStringLiteral("TbMinis1.CodMnt")},
                   {QStringLiteral("TbIgr2"), QStringLiteral("TbReuPres.CdIgreja"), QStringLiteral("TbIgr2.Reg2")}},
         .select = {QStringLiteral("TbReuPres.Cod"), QStringLiteral("TbReuPres.CdIgreja"),
                    QStringLiteral("TbReuPres.CdMem"), QStringLiteral("TbReuPres.CdMin"),
                    QStringLiteral("TbReuPres.CdControle"), QStringLiteral("TbReuPres.Obs"),
                    QStringLiteral("TbCad.Nome AS Nome"), QStringLiteral("TbMinis1.Ministerio AS Ministerio"),
                    QStringLiteral("TbIgr2.Igreja AS Igreja")},
         .where = db::Filter::eq(QStringLiteral("TbReuPres.CdReuniao"), meeting),
         .order = {{QStringLiteral("TbReuPres.Cod")}}});
    q.open();
    // Reserved up front from recordCount, with each row then read by index.
    d.participants.reserve(q.recordCount());
    for (int row = 0; row < q.recordCount(); ++row) {
        Participant p;
        p.cod = q.valueAt(row, QStringLiteral("Cod")).toInt();
        p.congregation = q.valueAt(row, QStringLiteral("CdIgreja")).toInt();
        p.congregationName = q.valueAt(row, QStringLiteral("Igreja")).toString();
        p.member = q.valueAt(row, QStringLiteral("CdMem")).toInt();
        p.name = q.valueAt(row, QStringLiteral("Nome")).toString();
        p.ministry = q.valueAt(row, QStringLiteral("CdMin")).toInt();
        p.ministryName = q.valueAt(row, QStringLiteral("Ministerio")).toString();
        p.presence = q.valueAt(row, QStringLiteral("CdControle")).toInt();
        p.obs = q.valueAt(row, QStringLiteral("Obs")).toString();
        d.participants.append(p);
    }
    return d;
}

QVector<int> MeetingReportData::congregations() const
{
    // std::set removes duplicates and sorts, so participants in congregations 7, 3, 7 give {3, 7}.
    std::set<int> seen;
    for (const Participant& p : participants)
        seen.insert(p.congregation);
    return QVector<int>(seen.begin(), seen.end());
}

QVector<int> MeetingReportData::participantMinistries() const
{
    std::set<int> seen;
    // Participants with ministry 0 are skipped, so no column is made for them.
    for (const Participant& p : participants)
        if (p.ministry != 0)
            seen.insert(p.ministry);
    return QVector<int>(seen.begin(), seen.end());
}

// Takes the name from the first participant of that congregation; empty when nobody from it is
// listed.
QString MeetingReportData::congregationName(int congregation) const
{
    for (const Participant& p : participants)
        if (p.congregation == congregation)
            return p.congregationName;
    return {};
}

// Participant rows are searched first, then the meeting's registered ministries, so a ministry
// with no participants still gets its name. Empty when neither has it.
QString MeetingReportData::ministryName(int ministry) const
{
    for (const Participant& p : participants)
        if (p.ministry == ministry)
            return p.ministryName;
    for (const Ministry& m : ministries)
        if (m.code == ministry)
            return m.name;
    return {};
}

// Zero in any argument means no filter on it. count(Present) counts every present participant,
// count(0, 3, 5) counts those of congregation 3 in ministry 5 whatever their presence, and
// count(0) counts all participants.
int MeetingReportData::count(int presence, int congregation, int ministry) const
{
    return int(std::count_if(participants.cbegin(), participants.cend(), [&](const Participant& p) {
        return (presence == 0 || p.presence == presence) && (congregation == 0 || p.congregation == congregation) &&
               (ministry == 0 || p.ministry == ministry);
    }));
}

} // namespace meetings
