// The distance circle of the map: all points at a given great-circle distance
// from a centre, as 361 points (point 360 repeats point 0). The command asks
// for the radius and centres the circle on the current waypoint of the trip,
// on that of the trip being inserted, or on the pointer position.
#pragma once

#include "core/module1.h"

#include <vector>

namespace crv {

// The earth radius of the distance circle, in sea miles.
constexpr double circleEarthRadiusSm = 3440.184;
// The longitude the map reports when no position lies under the pointer.
constexpr float noPointerPosition = 9999.0f;
// The largest radius accepted, in sea miles (about half the circumference).
constexpr double maxCircleRadiusSm = 10800.0;

// The circle of `radiusSm` sea miles around (lon, lat), west-positive degrees.
// Point 0 lies due west of the centre, 90 due north, 180 due east, 270 due
// south; point 360 equals point 0. Longitudes above -180 up to 180.
std::vector<GeoPoint> computeDistanceCircle(float lon, float lat, double radiusSm);

enum DistCircleCentre : int {
    CircleAtTripWaypoint = 0,    // current waypoint of the trip
    CircleAtPointer = 1,         // the last pointer position on the map
    CircleAtInsertWaypoint = 2,  // current waypoint of the trip being inserted
};

// Asks for the radius (proposing 100 sm) and puts the circle around the chosen
// centre into distCirclePoints. `pointer` is the last pointer position (lon
// noPointerPosition when none). Returns true when a new circle was computed;
// the caller then ticks the circle's View item and redraws the map. Nothing
// changes when there is no centre or the question is cancelled.
bool drawDistCircle(int centreKind, GeoPoint pointer = {noPointerPosition, 0.0f});

}  // namespace crv
