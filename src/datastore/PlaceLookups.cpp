/*
 * Adds display lookups to a data set. A neighbourhood code is turned into its name through
 * TbBairro, and a city code into its city and state through TbCidade. Each shown value gets the
 * lookup field name the caller passes.
 */
#include "PlaceLookups.h"

#include "platform/db/DataSet.h"

namespace datastore {

void addPlaceLookups(db::DataSet& dataSet, const QString& neighbourhoodKey, const QString& cityKey,
                     const PlaceNames& names)
{
    if (!neighbourhoodKey.isEmpty() && !names.neighbourhood.isEmpty())
        dataSet.addLookup(names.neighbourhood, neighbourhoodKey, QStringLiteral("TbBairro"), QStringLiteral("CodBairr"),
                          QStringLiteral("Bairro"));
    // An empty city key stops here, so neither the city nor the state lookup is added; the
    // neighbourhood lookup above does not depend on it.
    if (cityKey.isEmpty())
        return;
    if (!names.city.isEmpty())
        dataSet.addLookup(names.city, cityKey, QStringLiteral("TbCidade"), QStringLiteral("CdCidade"),
                          QStringLiteral("Cidade"));
    // The state uses the same city key, so both lookups resolve one TbCidade row and differ only
    // in reading UF instead of Cidade.
    if (!names.state.isEmpty())
        dataSet.addLookup(names.state, cityKey, QStringLiteral("TbCidade"), QStringLiteral("CdCidade"),
                          QStringLiteral("UF"));
}

} // namespace datastore
