#pragma once

#include <QString>

namespace db {
class DataSet;
}

namespace churches {

// A record waiting for an address from the street directory (a member being added or edited) and the fields
// that receive the street name, the neighbourhood and city codes and the postal code.
struct AddressTarget {
    db::DataSet* row = nullptr;
    QString streetField = QStringLiteral("Endereco");
    QString neighbourhoodField = QStringLiteral("CdBai");
    QString cityField = QStringLiteral("CdCidade");
    QString postalCodeField = QStringLiteral("Cep");
};

} // namespace churches
