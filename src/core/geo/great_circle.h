// Great-circle geometry on the program's sphere: the distance between two
// positions in sea miles and the track points along the great circle between
// them. Positions are Single degrees, longitudes west-positive.
//
// The sphere has a radius of 6371.221 km with 1.852 km to the sea mile, so one
// degree of arc is 60.0425 sm. A track is stepped in arc minutes; the density
// code `dsm` keeps every k-th step (k = dsm x 10, rounded; 999 keeps them all).
#pragma once

#include "core/geo/geo_point.h"

#include <vector>

namespace crv {

// Sea miles per radian of arc, as the distance and the track compute them.
double seaMilesPerRadian();

// The great-circle distance in sea miles; identical positions give 0. Any
// unusable input (NaN, infinity) gives 0.
float getDistance(float lon1, float lat1, float lon2, float lat2);

// The distances along a row of positions, each the getDistance of a position
// and the one before, with each position's trigonometry done once.
class DistanceWalk {
public:
    // The distance from the position before (0 for the first).
    float to(float lon, float lat);

private:
    double x_ = 0, y_ = 0, z_ = 0;
    bool have_ = false;   // a usable position before
};

// The density code 999 keeps a point at every arc minute.
constexpr float everyArcMinute = 999.0f;

// One computed track.
struct Track {
    // The start, the kept steps and the end, in the order of travel (index 0 is
    // the start position; no spare entry).
    std::vector<GeoPoint> points;
    // The number of one-arc-minute steps of the leg, the last one covering the
    // remaining part of a minute; 0 when the leg was not stepped.
    int steps = 0;
};

// How many steps `dsm` keeps: every k-th step (at least 1).
int keepEveryStep(float dsm);

// The track from (lon1, lat1) to (lon2, lat2). Legs under 0.2 degree in both
// coordinates are not stepped (start and end only) unless dsm is 999. Stepped
// legs keep the start, every k-th arc minute along the great circle and end
// with the end position, which takes the place of the last kept step. Stored
// longitudes stay within -180..180 also for legs across the 180th meridian.
Track computeTrack(float lon1, float lat1, float lon2, float lat2, float dsm);

}  // namespace crv
