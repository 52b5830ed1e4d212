#pragma once

#include "SeedRandom.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Database;
}

namespace seed {

// What the family and photograph steps need to know of a member already stored.
struct StoredMember {
    qint64 registro = 0;
    int congregation = 0;
    int kind = 1;
    bool adult = true;
    QString name;
    QVariant address;
    QVariant neighbourhood;
};

// Families of each congregation: an active adult leads each (TbFam keeps copies of the leader's name, address and
// neighbourhood), and from one to four other members of the same congregation belong to it (TbGrFam). A member
// leads or belongs to at most one family; the leader is never one of its members.
void seedFamilies(db::Database& db, SeedRandom& random, const QVector<StoredMember>& members);

// A small invented portrait (a head and shoulders on a plain background) written as a PNG file at `path`; false
// when the file could not be written.
bool writePortrait(SeedRandom& random, const QString& path);

} // namespace seed
