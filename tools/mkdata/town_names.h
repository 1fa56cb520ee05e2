// The towns of GeoNames (cities.h) as a check of the town and region names
// that the port and airport sources give. A source now and then carries the
// name of another record's town: the airport Nagurskoye on Franz Josef Land
// under the town "Murmansk", 1370 km away, the port Vostochnyy by Nakhodka
// under the region "Moscow".
#pragma once

#include "cities.h"

#include <QHash>
#include <QString>
#include <vector>

namespace mkdata {

class TownNames {
public:
    TownNames() = default;
    explicit TownNames(std::vector<City> towns);

    const std::vector<City>& all() const { return towns_; }

    // Whether `name`, given as the town or region of a place at lon/lat
    // (degrees, east positive) in `country`, belongs to somewhere else: it
    // names the capital or the seat of a first-order division of that
    // country (a region is often called after its seat, as Murmansk Oblast
    // after Murmansk), no town of that name lies within `km` of the place,
    // and the place's nearest town lies in another first-order division
    // than every town of that name (so Easter Island, 3700 km from
    // Valparaíso and in its region, keeps "Valparaíso"). Names that are no
    // such seat cannot be checked and pass.
    bool namesDistantSeat(const QString& country, const QString& name, double lon, double lat, double km) const;

private:
    std::vector<City> towns_;
    QHash<QString, std::vector<int>> byName_;  // "code|lower-case name" -> towns
    QHash<QString, std::vector<int>> byCountry_;
};

}  // namespace mkdata
