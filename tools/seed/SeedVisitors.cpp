/*
 * seedVisitors stores the activity kinds first and keeps the codes the inserts return, then writes
 * 3 to 8 visitors per congregation, each with 0 to 3 planned activities pointing at those codes
 * and 0 to 3 history lines. seedGroups gathers adult kind-1 members per congregation in the order
 * they are first seen and skips congregations with fewer than three. Each remaining congregation
 * gets 1 to 3 groups, each with a leader and distinct participants. Pointers into members are held
 * only during the call.
 */
#include "SeedVisitors.h"

#include "SeedWords.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QTime>

namespace seed {

namespace {

// Stored once in TbVisAtv; their codes become the CdAtividade of planned activities.
const QStringList kActivities{QStringLiteral("Visita"), QStringLiteral("Telefonema"),
                              QStringLiteral("Pedido de oração"), QStringLiteral("Convite para culto"),
                              QStringLiteral("Entrega de material")};
// History texts, written with dates 0 to 60 days after the visit.
const QStringList kHistory{QStringLiteral("Visita na casa, família recebeu bem"),
                           QStringLiteral("Telefonou agradecendo a visita"), QStringLiteral("Veio ao culto de domingo"),
                           QStringLiteral("Pediu oração pela saúde da mãe"),
                           QStringLiteral("Recebeu convite para o grupo de casais")};
// Group names are indexed by the group number g, which stays below 3, so only the first three
// names are used.
const QStringList kGroups{QStringLiteral("Célula Esperança"), QStringLiteral("Grupo de Casais"),
                          QStringLiteral("Célula Jovem"), QStringLiteral("Grupo de Oração"),
                          QStringLiteral("Célula Família")};
// Who carries out a planned activity; picked independently for each plan.
const QStringList kResponsible{QStringLiteral("Pr. Marcos"), QStringLiteral("Irmã Lúcia"),
                               QStringLiteral("Diác. Paulo"), QStringLiteral("Equipe de visitas")};

// A coin flip chooses the male or the female first-name list, then a surname is added after a
// space.
QString personName(SeedRandom& random)
{
    const QStringList& first = random.percent(50) ? words::maleNames() : words::femaleNames();
    return random.pick(first) + u' ' + random.pick(words::surnames());
}

} // namespace

void seedVisitors(db::Database& db, SeedRandom& random, const SeedCodes& codes)
{
    // Codes are kept in kActivities order, so picking from kinds picks an activity kind stored
    // above.
    QVector<qint64> kinds;
    for (const QString& text : kActivities)
        kinds.append(db.insert(QStringLiteral("TbVisAtv"), {{QStringLiteral("Atividade"), text}}));
    for (const SeedCodes::Congregation& church : codes.congregations) {
        const int count = random.between(3, 8);
        for (int i = 0; i < count; ++i) {
            const QDate visit = random.dateBetween(QDate(2024, 1, 1), QDate(2025, 12, 31));
            // The code returned by the insert links this visitor's planned activities and history
            // rows to it.
            const qint64 code = db.insert(
                QStringLiteral("TbVisita"),
                {{QStringLiteral("CdIgr2"), church.reg2},
                 {QStringLiteral("Nome"), personName(random)},
                 {QStringLiteral("Endereco"), random.pick(words::streetKinds()) + u' ' +
                                                  random.pick(words::streetNames()) + QStringLiteral(", ") +
                                                  QString::number(random.between(10, 2500))},
                 {QStringLiteral("CdBairro"), random.pick(codes.neighbourhoods)},
                 {QStringLiteral("CdCidade"), codes.cities[church.city]},
                 {QStringLiteral("Cep"), random.digits(5) + u'-' + random.digits(3)},
                 {QStringLiteral("DataVisita"), visit},
                 {QStringLiteral("Fone"), QStringLiteral("9") + random.digits(4) + u'-' + random.digits(4)},
                 {QStringLiteral("Obs"),
                  random.percent(30) ? QVariant(QStringLiteral("Veio a convite de um membro")) : QVariant()}});
            // Counting down from between(0, 3) writes no plan when the draw is 0.
            for (int p = random.between(0, 3); p > 0; --p) {
                // Plans fall 1 to 30 days after the visit, and about 40% are marked done.
                const QDate planned = visit.addDays(random.between(1, 30));
                db.insert(QStringLiteral("TbVisPed"),
                          {{QStringLiteral("CdIgr2"), church.reg2},
                           {QStringLiteral("CdVisita"), code},
                           {QStringLiteral("CdAtividade"), random.pick(kinds)},
                           {QStringLiteral("Data"), planned},
                           {QStringLiteral("Hora"), QTime(random.between(8, 20), random.percent(50) ? 0 : 30)},
                           {QStringLiteral("Respons"), random.pick(kResponsible)},
                           {QStringLiteral("Obs"), QStringLiteral("Levar folheto da igreja")},
                           {QStringLiteral("AtivOk"), random.percent(40)}});
            }
            // History lines fall 0 to 60 days after the visit, so one can share the visit's date.
            for (int h = random.between(0, 3); h > 0; --h)
                db.insert(QStringLiteral("TbVisitb"), {{QStringLiteral("CdVisita"), code},
                                                       {QStringLiteral("Data"), visit.addDays(random.between(0, 60))},
                                                       {QStringLiteral("Atividade"), random.pick(kHistory)}});
        }
    }
}

void seedGroups(db::Database& db, SeedRandom& random, const QVector<StoredMember>& members)
{
    // Maps a congregation to pointers into members; they stay valid because members is not changed
    // during the call.
    QHash<int, QVector<const StoredMember*>> adults;
    // QHash iteration order is not fixed, so this list keeps the first-seen order and makes the
    // output repeat for a seed.
    QVector<int> order;
    for (const StoredMember& m : members) {
        if (!m.adult || m.kind != 1)
            continue;
        // Checked before operator[] below, which would add the key and hide a first sighting.
        if (!adults.contains(m.congregation))
            order.append(m.congregation);
        adults[m.congregation].append(&m);
    }
    for (int congregation : order) {
        const QVector<const StoredMember*>& people = adults[congregation];
        // Congregations with fewer than three eligible adults get no groups.
        if (people.size() < 3)
            continue;
        const int groups = random.between(1, 3);
        for (int g = 0; g < groups; ++g) {
            // The leader is drawn on its own, so one person may lead several groups and also
            // appear as a participant.
            const StoredMember* leader = random.pick(people);
            const qint64 group = db.insert(QStringLiteral("TbGrup1"), {{QStringLiteral("NomeGrup"), kGroups[g]},
                                                                       {QStringLiteral("Lider"), leader->registro},
                                                                       {QStringLiteral("CdIgr2"), congregation}});
            // With 3 people the count is 2 or 3; with 20 it is 2 to 8.
            const int count = random.between(2, std::min(8, int(people.size())));
            QVector<qint64> taken;
            for (int p = 0; p < count; ++p) {
                const StoredMember* m = random.pick(people);
                // Repeated draws are skipped, not redrawn, so a group can end with fewer than
                // count participants. Example: count 3 with draws A, A, B gives two participants.
                // The first draw is never a repeat, so each group has at least one.
                if (taken.contains(m->registro))
                    continue;
                taken.append(m->registro);
                // NomeAbr keeps the first 12 characters of the member's name.
                db.insert(QStringLiteral("TbGrup2"), {{QStringLiteral("CodGrup1"), group},
                                                      {QStringLiteral("CodMem"), m->registro},
                                                      {QStringLiteral("NomeAbr"), m->name.left(12)}});
            }
        }
    }
}

} // namespace seed
