// The lakes a ship's way of the tables runs into, through or by. A ship
// canal's course (ship_canals.h) and a ship channel (channels.h) are drawn
// as lines of the largest rivers, at every scale; the lakes they join must
// be drawn wherever they are, or the map shows a bold line ending in land
// (the Trollhätte Canal at Vänersborg in the world view) or a canal across
// land between lakes left out (the Göta Canal's Vättern, Boren and Roxen
// below scale 5500). Each such lake is drawn at every scale as well.
#pragma once

#include "coast_water.h"
#include "gshhg_bins.h"
#include "shorelines.h"

#include <vector>

namespace mkdata {

// Of `polygons` (those `coast` was made from), the lakes (level 2) that a
// line of `ways` (east positive) comes within riverReachKm of, where a
// line meets the water it leads into: true by the polygon's number.
std::vector<bool> lakesOnShipWays(const std::vector<ShorePolygon>& polygons, const CoastWater& coast,
                                  const std::vector<std::vector<LonLat>>& ways);

// By the shore numbers of `coast` (made from `polygons`): whether the water
// beside the shore is drawn at every scale, the sea's (a land's shore) or
// a lake's that the map's size test passes at the smallest scale, by its
// shore as the flat map holds it (`wayLakes` the lakes lakesOnShipWays
// gives, which are drawn at every scale).
std::vector<bool> shoresOfWaterDrawnAtEveryScale(const std::vector<ShorePolygon>& polygons, const CoastWater& coast,
                                                 const std::vector<bool>& wayLakes);

// A lake's ring with points close enough that the map's size test draws it
// at every scale: the ring as it is when it already counts enough, else
// densified.
std::vector<LonLat> ringDrawnAtEveryScale(const std::vector<LonLat>& ring);

}  // namespace mkdata
