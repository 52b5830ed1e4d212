#pragma once

#include <QString>
#include <QtGlobal>

namespace datastore {

// One person of the birthday list, as the birthday screen hands it to whatever prints for it.
struct BirthdayPerson {
    qint64 registro = 0;
    QString nome;
    QString sexo;     // "F", "M" or anything else as stored
    QString dataAniv; // dd/MM, empty when the birthday is unknown
};

} // namespace datastore
