// The place files: country table and flags, the port and airport databases
// and the fixed place list, from the npm data packages in node_modules.
#pragma once

#include "place_sources.h"

#include <QString>

namespace mkdata {

struct PlaceStats {
    int written = 0;
    int skipped = 0;
    int mended = 0;  // positions mended to lie in the place's country
    int dropped = 0;  // places left out: not in their country
    int shiftsMended = 0;  // time shifts of ports and airports their positions contradicted
};

PlaceStats writeCountryFiles(const Countries& c, const QString& outDir);
PlaceStats writePortDatabase(const Countries& c, const QString& nodeModules, const QString& outDir);
PlaceStats writeAirportDatabase(const Countries& c, const QString& nodeModules, const QString& outDir);
PlaceStats writePlaceListFile(const Countries& c, const QString& nodeModules, const QString& tables,
                              const QString& outDir);

}  // namespace mkdata
