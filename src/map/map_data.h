// The map data the map window holds for the flat view: rivers, borders, the
// coast and inner-water indexes with their open point files, the relief
// bands (topographic view only) and the geographic names. The loader reads every
// file of the data folder, checks counts, bounds and point numbers against
// what the files hold and only then replaces the data in memory.
#pragma once

#include "map/geo_names_file.h"
#include "map/map_records.h"
#include "map/point_file.h"
#include "map/relief_raster.h"

#include <QString>
#include <vector>

namespace crv {

// The extent of one outline part, taken once at load from all its points:
// the longitudes relative to its first point (unwrapped along the outline),
// the latitudes, and whether it has shore runs (is outlined) or is an island
// of the inner waters.
struct PartBox {
    float lon0 = 0;
    float dMin = 0, dMax = 0;
    float latMin = 0, latMax = 0;
    bool hasShore = false;
    bool island = false;
    bool empty = true;
};

struct MapData {
    LineFeatureSet rivers;
    LineFeatureSet borders;
    std::vector<CoastIndexRecord> coastIndex;  // records 1..n of the file as 0..n-1
    std::vector<CoastIndexRecord> lakeIndex;
    ReliefGrid relief;                         // \files\wrc5ex, or empty
    PointFile coastPoints;                     // \files\wcl5ex
    PointFile lakePoints;                      // \files\wl5ex
    // Per index record, per part (from the parts' lower bound): the extents.
    std::vector<std::vector<PartBox>> coastBoxes;
    std::vector<std::vector<PartBox>> lakeBoxes;
    std::vector<GeoName> geoNames;             // \files\wwgeon, sorted by category
    // Index of the first name whose category is above 38 (the names drawn
    // only at large scales); kept as it was when no name has such a code.
    int firstLargeScaleName = -1;
};

// Reads the flat map data from `filesDir` (the program's \files folder).
// withRelief also reads the relief bands, else they are emptied. Throws the
// Failure of the first file that is missing or bad; `data` is then unchanged.
void loadFlatMapData(MapData& data, const QString& filesDir, bool withRelief);

// The extents of every part of an index (runs checked against the file).
std::vector<std::vector<PartBox>> computePartBoxes(const std::vector<CoastIndexRecord>& index, const PointFile& file,
                                                   bool lakes);

// Reads the date line \files\idl. A missing or empty file gives no points,
// so that the built-in line serves the map and the date-line crossings.
std::vector<GeoPoint> loadDateLineFile(const QString& filesDir);

}  // namespace crv
