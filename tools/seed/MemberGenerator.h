#pragma once

#include "SeedCodes.h"
#include "SeedRandom.h"

#include <QHash>
#include <QVariantMap>
#include <QVector>

namespace seed
{

// Invents one plausible member after another: name, family, address, documents and church history.
class MemberGenerator
{
public:
    struct Member {
        QVariantMap row; // TbCad fields
        int kind = 1;
        int congregation = 0; // Reg2
        bool male = false;
        bool adult = true;
        int ministry = -1; // index into words::ministries() of the current participation; -1 for none
        int function = -1; // index into that ministry's functions
        QDate admission;
    };

    // Every date is relative to this fixed day, never the clock, so a seed always gives the same rows.
    static QDate referenceDate() { return QDate(2024, 6, 30); }

    MemberGenerator(SeedRandom& random, const SeedCodes& codes);

    Member next();
    // TbEclesi rows of a member already stored under `registro`; often none.
    QVector<QVariantMap> participations(const Member& member, qint64 registro);
    QString personName(bool male);

private:
    QString cased(const QString& name);
    QString address();
    QString postalCode(int city);
    QString phone(int city, bool mobile);
    QString cpf();
    QString email(const QString& name);
    int congregationIndex();
    void fillChurchHistory(Member& m, const QDate& birth);

    SeedRandom& m_random;
    const SeedCodes& m_codes;
    QHash<int, int> m_registered; // members numbered so far, per congregation
};

} // namespace seed
