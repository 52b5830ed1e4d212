#pragma once

#include <QStringList>
#include <QVector>

// The words the demonstration data is made of: Brazilian names, places and the church's code tables.
namespace seed::words
{

struct City {
    QString name;
    QString uf;
    int ddd;       // telephone area code
    int cepPrefix; // first two digits of its postal codes
};

struct Ministry {
    QString name;
    QStringList functions;
};

const QVector<City>& cities();
const QStringList& neighbourhoods();
const QStringList& fields();
const QStringList& maleNames();
const QStringList& femaleNames();
const QStringList& surnames();
const QStringList& streetKinds();
const QStringList& streetNames();
const QStringList& professions();
const QStringList& educationLevels();
const QStringList& admissions();
const QStringList& removals();
const QStringList& situations();
const QStringList& nationalities();
const QStringList& bloodGroups();
const QVector<Ministry>& ministries();
const QStringList& credentialTypes();
const QStringList& workplaces();
const QStringList& mailDomains();
const QStringList& joiningPurposes();
const QStringList& leavingReasons();
const QStringList& remarks();

} // namespace seed::words
