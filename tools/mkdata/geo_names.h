// The geographic names file (wwgeon) from data/geonames.txt.
#pragma once

#include <QString>

namespace mkdata {

// Returns the number of names written.
int writeGeoNamesFile(const QString& tables, const QString& outDir);

}  // namespace mkdata
