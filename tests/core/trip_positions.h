// Puts a trip of bare positions in place (waypoints 1..n, slot 0 unused) for
// the tests of the leg geometry.
#pragma once

#include "core/geo/geo_point.h"
#include "core/module1.h"

#include <vector>

namespace crvtest {

inline void setTrip(const std::vector<crv::GeoPoint>& positions)
{
    crv::tripHeader.count = static_cast<int16_t>(positions.size());
    crv::tripWaypoints.assign(positions.size() + 1, crv::TripWaypoint{});
    for (size_t i = 0; i < positions.size(); ++i) {
        crv::tripWaypoints[i + 1].lon = positions[i].lon;
        crv::tripWaypoints[i + 1].lat = positions[i].lat;
    }
}

}  // namespace crvtest
