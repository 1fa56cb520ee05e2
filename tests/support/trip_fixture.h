// A small trip for the tests of the windows that show one.
#pragma once

#include "core/module1.h"

#include <QString>
#include <vector>

namespace crvtest {

// Puts a trip of `n` sea waypoints into `header` and `waypoints`: "WP 1" ..
// "WP n", numbered, waypoint i at longitude i and latitude i / 2, the units
// sm, kn and t, the default column widths and the file `path`.
void makeNamedTrip(crv::DocumentHeader& header, std::vector<crv::TripWaypoint>& waypoints, int n,
                   const QString& path = QString());

}  // namespace crvtest
