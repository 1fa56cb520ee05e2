// The delivered routes keep to the water the map shows: every waypoint,
// and every point of every leg followed along its great circle as the map
// draws it, lies on the coast data's water or within riverReachKm of a
// river or canal line the map draws (a canal, a river above the coast's
// water). The tool refuses to write route files that leave it.
#pragma once

#include "harbour_water.h"
#include "route_files.h"

#include <QStringList>
#include <vector>

namespace mkdata {

// The farthest apart two looked-at points of a leg lie; between points
// farther from the shore the whole stretch within that distance is known
// to lie on the water.
constexpr double routeSampleKm = 0.25;

// One line for each waypoint off the water and each leg that leaves it,
// with where and how far: "Kiel Canal: leg Burg -> Hochdonn bridge leaves
// the water 0.3 km after Burg (54.0012 N 9.2700 E: 9.6 km from the coast's
// water, 1.4 km from a river or canal line), off it for 3.2 km". Empty when
// every route keeps to the water.
QStringList routesOffTheWater(const std::vector<RouteEntry>& routes, const HarbourWater& water);

}  // namespace mkdata
