/*
 * Sets up the tables behind the meeting screens before they are filtered and opened: each is
 * ordered by Cod, gets lookup fields that fetch display names from other tables by code, and then
 * gets the rules from MeetingGuards. Participants and ministries get the detail guards, and
 * meetings get the meeting guards. The callers shown (TFReuPres, TFReuMinis) call these first,
 * then set their filter and open the table.
 */
#include "MeetingTables.h"

#include "MeetingGuards.h"
#include "platform/db/Table.h"

namespace meetings {

void MeetingTables::prepareParticipants(db::Table& participants, const QObject* context)
{
    participants.setOrder(QStringList{QStringLiteral("Cod")});
    // Each lookup pairs a local code field with a key in another table and names the field shown;
    // here Nome and Foto come from the TbCad row whose Registro equals the participant's CdMem.
    participants.addLookup(QStringLiteral("Nome"), QStringLiteral("CdMem"), QStringLiteral("TbCad"),
                           QStringLiteral("Registro"), QStringLiteral("Nome"));
    participants.addLookup(QStringLiteral("Foto"), QStringLiteral("CdMem"), QStringLiteral("TbCad"),
                           QStringLiteral("Registro"), QStringLiteral("Foto"));
    participants.addLookup(QStringLiteral("Ministerio"), QStringLiteral("CdMin"), QStringLiteral("TbMinis1"),
                           QStringLiteral("CodMnt"), QStringLiteral("Ministerio"));
    participants.addLookup(QStringLiteral("Igreja"), QStringLiteral("CdIgreja"), QStringLiteral("TbIgr2"),
                           QStringLiteral("Reg2"), QStringLiteral("Igreja"));
    // Controle gives the name of the presence code held in CdControle, which is the code the
    // attendance screen writes when it marks a row.
    participants.addLookup(QStringLiteral("Controle"), QStringLiteral("CdControle"), QStringLiteral("TbReuCtr"),
                           QStringLiteral("Cod"), QStringLiteral("Controle"));
    MeetingGuards::guardDetails(participants, context);
}

void MeetingTables::prepareMinistries(db::Table& ministries, const QObject* context)
{
    ministries.setOrder(QStringList{QStringLiteral("Cod")}); // the order they were added
    ministries.addLookup(QStringLiteral("Ministerio"), QStringLiteral("CdMinis"), QStringLiteral("TbMinis1"),
                         QStringLiteral("CodMnt"), QStringLiteral("Ministerio"));
    MeetingGuards::guardDetails(ministries, context);
}

void MeetingTables::prepareMeetings(db::Table& meetings, const QObject* context)
{
    meetings.setOrder(QStringList{QStringLiteral("Cod")});
    meetings.addLookup(QStringLiteral("Tema"), QStringLiteral("CdTema"), QStringLiteral("TbReuTem"),
                       QStringLiteral("Cod"), QStringLiteral("Tema"));
    MeetingGuards::guardMeetings(meetings, context);
}

} // namespace meetings
