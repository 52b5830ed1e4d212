/*
 * Inserts five meeting themes, then, given at least two ministry codes, three meetings on fixed
 * 2026 dates, each linked to two ministries. For each meeting MeetingStore::generateList fills
 * TbReuPres, which is then read back ordered by Cod so the rows can be marked one by one. Rows
 * drawn as Present or Justified are updated; rows drawn as Absent keep what generateList wrote.
 * The first two meetings are then closed through MeetingStore::closeMeeting, and the third stays
 * open.
 */
#include "SeedMeetings.h"

#include "meetings/MeetingStore.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QTime>

namespace seed {

namespace {

// Mostly present, some absent, a few with a reason.
int drawPresence(SeedRandom& random)
{
    // A draw of 0..99 maps to Present below 72 (72%), Justified for 72..81 (10%) and Absent for
    // the remaining 18%.
    const int n = random.below(100);
    return n < 72 ? meetings::Present : n < 82 ? meetings::Justified : meetings::Absent;
}

} // namespace

void seedMeetings(db::Database& db, SeedRandom& random, const QVector<int>& ministries)
{
    QVector<qint64> themes;
    for (const char* tema : {"Santa Ceia", "Escala de Obreiros", "Consagração", "Planejamento Anual", "Vigília"})
        themes << db.insert(QStringLiteral("TbReuTem"), {{QStringLiteral("Tema"), QString::fromUtf8(tema)}});
    // The themes are stored even when the meetings are skipped; the modulo on ministries.size()
    // further down needs a non-empty list.
    if (ministries.size() < 2)
        return;
    const QList<QDate> dates{QDate(2026, 1, 10), QDate(2026, 2, 14), QDate(2026, 3, 14)};
    for (int i = 0; i < dates.size(); ++i) {
        // Themes cycle by i % 5, so meetings 0, 1 and 2 get themes 0, 1 and 2; only the third
        // meeting carries the Santa Ceia objective.
        const int meeting = int(db.insert(QStringLiteral("TbReuniao"),
                                          {{QStringLiteral("CdTema"), themes[i % themes.size()]},
                                           {QStringLiteral("Objetivo"), i == 2 ? QStringLiteral("Preparar a Santa Ceia")
                                                                               : QStringLiteral("Reunião mensal")},
                                           {QStringLiteral("Data"), dates[i]},
                                           {QStringLiteral("HoraIni"), QTime(19, 30)},
                                           {QStringLiteral("HoraFim"), QTime(21, 0)},
                                           {QStringLiteral("Lista"), false},
                                           {QStringLiteral("Palestrantes"), QStringLiteral("Pastor presidente")}}));
        // With three ministries, meeting 0 gets ministries 0 and 1, and meeting 2 gets ministries
        // 2 and 0.
        for (int m = 0; m < 2; ++m)
            db.insert(QStringLiteral("TbReuMin"),
                      {{QStringLiteral("CdReuniao"), meeting},
                       {QStringLiteral("CdMinis"), ministries[(i + m) % ministries.size()]}});
        // The list must exist before the query below, which reads back the rows this call writes.
        meetings::MeetingStore::generateList(db, meeting);
        db::Query rows(db);
        rows.setDefinition({.from = QStringLiteral("TbReuPres"),
                            .select = {QStringLiteral("Cod")},
                            .where = db::Filter::eq(QStringLiteral("CdReuniao"), meeting),
                            .order = {{QStringLiteral("Cod")}}});
        rows.open();
        const bool closing = i < 2;
        for (int row = 0; row < rows.recordCount(); ++row) {
            // The closing meetings draw a code for every row; the open meeting draws only on even
            // rows and leaves odd rows Absent. Example: row 3 of the third meeting is Absent
            // without a draw.
            const int code = closing || row % 2 == 0 ? drawPresence(random) : int(meetings::Absent);
            if (code != meetings::Absent)
                db.update(QStringLiteral("TbReuPres"), db::Filter::eq(QStringLiteral("Cod"), rows.valueAt(row, "Cod")),
                          {{QStringLiteral("CdControle"), code}});
        }
        // A meeting is closed only when its list has rows.
        if (closing && rows.recordCount() > 0)
            meetings::MeetingStore::closeMeeting(db, meeting);
    }
}

} // namespace seed
