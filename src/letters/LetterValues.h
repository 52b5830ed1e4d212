#pragma once

#include "datastore/ChurchHeader.h"

#include <QString>

namespace letters {

// Every text a positioned letter prints, already read and formatted.
struct LetterValues {
    datastore::ChurchInfo church;
    QString fone, mail, site; // the head church's
    QString nome, nascimento, natural, estadoCivil, sexo, batismo, admissao, cargo, consagracao;
    QString congregacao;         // the issuing congregation's name
    QString destino;             // the destination city, or the place the letter goes to
    QString setorCod, setorNome; // the sector chosen (the sending one on a sector transfer)
    QString paraSetorCod, paraSetorNome;
    QString cidadeData;         // "Local, 5 de Março de 2008"
    QString pastor, secretario; // blank when left out of the print
    QString obs;
};

} // namespace letters
