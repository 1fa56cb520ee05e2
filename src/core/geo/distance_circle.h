// The distance circle of the map: all points at a given great-circle distance
// from a centre, as 361 points (point 360 repeats point 0).
#pragma once

#include "core/geo/geo_point.h"

#include <vector>

namespace crv {

// The earth radius of the distance circle, in sea miles.
constexpr double circleEarthRadiusSm = 3440.184;
// The largest radius accepted, in sea miles (about half the circumference).
constexpr double maxCircleRadiusSm = 10800.0;

// The circle of `radiusSm` sea miles around (lon, lat), west-positive degrees.
// Point 0 lies due west of the centre, 90 due north, 180 due east, 270 due
// south; point 360 equals point 0. Longitudes above -180 up to 180.
std::vector<GeoPoint> computeDistanceCircle(float lon, float lat, double radiusSm);

}  // namespace crv
