#pragma once

#include <QVector>

namespace seed
{

// Keys the database handed out for the code tables, parallel to the word lists they came from.
struct SeedCodes {
    struct Congregation {
        int reg2 = 0;
        int city = 0; // index into words::cities()
    };

    QVector<int> cities;
    QVector<int> neighbourhoods;
    QVector<int> fields;
    QVector<int> professions;
    QVector<int> education;
    QVector<int> admissions;
    QVector<int> removals;
    QVector<int> situations;
    QVector<int> nationalities;
    QVector<int> bloodGroups;
    QVector<int> credentials;
    QVector<int> ministries;         // CodMnt, parallel to words::ministries()
    QVector<QVector<int>> functions; // Cod of TbMinis2, per ministry
    QVector<int> civilStates;        // installation rows; index 1 is the married state
    QVector<Congregation> congregations;
};

} // namespace seed
