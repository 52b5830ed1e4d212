#pragma once

#include <QString>

namespace db {
class DataSet;
}

namespace datastore {

// The names of the lookup fields that show a row's neighbourhood, city and state.
struct PlaceNames {
    QString neighbourhood;
    QString city;
    QString state;
};

inline const PlaceNames kPlainPlaceNames{QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF")};
// The data module's congregation view names them apart from the stored fields of the same meaning.
inline const PlaceNames kMarkedPlaceNames{QStringLiteral("Bairr_o"), QStringLiteral("Cidad_e"), QStringLiteral("U_F")};

// Shows the names behind a neighbourhood code (TbBairro) and a city code (TbCidade, which also gives the state).
// An empty key or name leaves that lookup out.
void addPlaceLookups(db::DataSet& dataSet, const QString& neighbourhoodKey, const QString& cityKey,
                     const PlaceNames& names = kPlainPlaceNames);

} // namespace datastore
