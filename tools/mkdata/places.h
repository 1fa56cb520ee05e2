// The place files: country table and flags, the port and airport databases
// and the fixed place list, from the npm data packages in node_modules.
#pragma once

#include "place_sources.h"

#include <QString>
#include <QStringList>

namespace mkdata {

struct PlaceStats {
    int written = 0;
    int skipped = 0;
    int mended = 0;  // positions mended to lie in the place's country
    int dropped = 0;  // places left out: not in their country
    int namesLeftOut = 0;  // towns and regions of other places left out
    int shiftsMended = 0;  // time shifts of ports and airports their positions contradicted
    int movedToWater = 0;  // ports moved off the land onto the water
    QStringList notOnWater;  // ports left on land: no water within reach
};

// The ports, which all three databases use (the airports for the time
// shifts), lie on the water of `water` (place_sources.h).
PlaceStats writeCountryFiles(const Countries& c, const QString& outDir);
PlaceStats writePortDatabase(const Countries& c, const QString& nodeModules, const CoastWater& water,
                             const QString& outDir);
PlaceStats writeAirportDatabase(const Countries& c, const QString& nodeModules, const CoastWater& water,
                                const QString& outDir);
PlaceStats writePlaceListFile(const Countries& c, const QString& nodeModules, const QString& tables,
                              const CoastWater& water, const QString& outDir);

}  // namespace mkdata
