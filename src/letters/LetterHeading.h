#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/ReportDef.h"

namespace letters {

// The heading of the free-text letters: the logo and, beside it, the head church's name, then its address with the
// neighbourhood, and its city with the state and CEP in small type.
class LetterHeading {
public:
    // Adds it to `band` from `top` over `width` mm; returns the height it takes.
    static double add(report::Band& band, const datastore::ChurchInfo& church, double width, double top = 0);
    // A whole page setup for the letters: A4 portrait, 20 mm above and below, 25 mm at the sides.
    static report::PageSetup letterPage();
    static QString sendTo(const datastore::ChurchInfo& church);   // "Endereco - Bairro"
    static QString cityLine(const datastore::ChurchInfo& church); // "Cidade - Uf  CEP: Cep"
};

} // namespace letters
