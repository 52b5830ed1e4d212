/*
 * Builds households from the stored members and paints small portraits. seedFamilies groups the
 * members that are not archived by congregation, in first-appearance order, then walks each group
 * in register order: a member who qualifies as leader takes the next one to four members as its
 * household, and those members are passed over as leaders. writePortrait paints a
 * head-and-shoulders picture pixel by pixel in colours drawn from the stream it is given.
 */
#include "SeedHouseholds.h"

#include "platform/db/Database.h"

#include <QColor>
#include <QHash>
#include <QImage>

namespace seed {

void seedFamilies(db::Database& db, SeedRandom& random, const QVector<StoredMember>& members)
{
    // Pointers into members stay valid because the vector is only read during this call.
    QHash<int, QVector<const StoredMember*>> byCongregation;
    QVector<int> order; // congregations in the order they first appear, so the keys do not depend on hashing
    for (const StoredMember& m : members) {
        // Archived members have left their household behind.
        if (m.kind == 2)
            continue;
        if (!byCongregation.contains(m.congregation))
            order.append(m.congregation);
        byCongregation[m.congregation].append(&m);
    }
    for (int congregation : order) {
        const QVector<const StoredMember*>& list = byCongregation[congregation];
        int i = 0;
        while (i < list.size()) {
            const StoredMember& leader = *list[i++];
            // percent(30) is drawn only for active adults; i == list.size() means no one follows,
            // so the last member never leads. In a list of six, if member 0 leads with size 3,
            // members 1 to 3 join and member 4 is the next candidate.
            if (leader.kind != 1 || !leader.adult || !random.percent(30) || i == list.size())
                continue;
            const qint64 family =
                db.insert(QStringLiteral("TbFam"), {{QStringLiteral("CdIgr2"), congregation},
                                                    {QStringLiteral("Lider"), leader.registro},
                                                    {QStringLiteral("LidNom"), leader.name},
                                                    {QStringLiteral("End"), leader.address.toString().left(40)},
                                                    {QStringLiteral("CdBai"), leader.neighbourhood}});
            // The next members in register order make the household (the last member alone leads none).
            const int size = random.between(1, 4);
            for (int k = 0; k < size && i < list.size(); ++k, ++i)
                db.insert(QStringLiteral("TbGrFam"), {{QStringLiteral("RegMem"), list[i]->registro},
                                                      {QStringLiteral("CodFam"), family},
                                                      {QStringLiteral("CdIgr2"), congregation}});
        }
    }
}

// Four colours and the head width are drawn in a fixed order. The head is an ellipse centred at
// (24, 24), 14 pixels tall in radius; head pixels above row 24 - 14 × 0.45 = 17.7 are hair. The
// shoulders are an ellipse centred below the image at (24, 62), reaching up to row 42. Hair wins
// over skin, skin over shirt, shirt over background.
bool writePortrait(SeedRandom& random, const QString& path)
{
    static const QVector<QColor> backgrounds{{210, 225, 240}, {235, 230, 215}, {220, 235, 220}, {240, 220, 225}};
    static const QVector<QColor> skins{{241, 204, 170}, {224, 172, 130}, {190, 135, 95}, {141, 92, 60}, {96, 62, 40}};
    static const QVector<QColor> hairs{{30, 25, 20}, {90, 60, 35}, {160, 120, 70}, {200, 200, 200}};
    static const QVector<QColor> shirts{{40, 70, 140}, {150, 40, 40}, {60, 110, 60}, {80, 80, 80}, {230, 230, 230}};
    const QColor background = random.pick(backgrounds);
    const QColor skin = random.pick(skins);
    const QColor hair = random.pick(hairs);
    const QColor shirt = random.pick(shirts);
    const int w = 48, h = 60;
    const double headX = w / 2.0, headY = 24, headRx = 11 + random.below(3), headRy = 14;
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - headX) / headRx, dy = (y - headY) / headRy;
            const bool head = dx * dx + dy * dy <= 1.0;
            const bool hairLine = head && y < headY - headRy * 0.45;
            const double sx = (x - headX) / 22.0, sy = (y - 62.0) / 20.0;
            const bool shoulders = sx * sx + sy * sy <= 1.0;
            const QColor c = hairLine ? hair : head ? skin : shoulders ? shirt : background;
            img.setPixel(x, y, c.rgb());
        }
    return img.save(path, "PNG");
}

} // namespace seed
