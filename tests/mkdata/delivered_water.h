// The water of the delivered map, read from the delivered files for the
// tests: the coast data's land and inner waters, and the river and canal
// lines the map draws. Longitudes are west positive, as the files keep them.
#pragma once

#include "data_folder.h"
#include "river_lines.h"

#include "core/settings_records.h"

#include <vector>

namespace crvtest {

// A map style whose sea (blue), land (green), shore (red), river (cyan),
// grid and background colours stand apart, for judging drawn pictures by
// their colours.
crv::MapStyle partedMapStyle();

struct ShoreBox {
    double west, east, south, north;  // west-positive longitudes: west >= east
};

struct ShorePart {
    const OutlinePart* part;
    ShoreBox box;
};

// The land parts of the coast data, and the lakes (with the rivers the
// coast data holds as lakes), the islands in them and the ponds on those
// islands.
const std::vector<ShorePart>& landShoreParts();
const std::vector<ShorePart>& innerShoreParts();

// Whether the point lies on the water: land lies inside an odd number of
// the parts (land, lake, island, pond).
bool liesOnWater(double lon, double lat);

// Kilometres to the nearest shore of the parts within `reach`, infinite
// when none is. The parts are cut at the 15-degree cells; their edges along
// the cells' borders are no shore.
double shoreKm(const std::vector<ShorePart>& parts, double lon, double lat, double reach);

// Kilometres to the nearest river or canal line of the delivered river
// file within `reach` (up to 5 km), infinite when none is.
double drawnLineKm(double lon, double lat, double reach);
// The delivered river file's lines, east positive, as the data tool follows
// them to the water they lead to.
const mkdata::RiverLines& deliveredRiverLines();
// ... only those the map draws at every scale (class 1: the largest
// rivers, the ship channels and canals).
const mkdata::RiverLines& deliveredLargestRiverLines();

}  // namespace crvtest
