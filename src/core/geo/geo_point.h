// The point types of the program's geometry: a position on the sphere in
// degrees and a counted list of positions. The geometry under core/geo is
// the floor beneath the shared module: it includes nothing of the program
// but itself, takes its inputs as parameters and returns its results.
#pragma once

#include <cstdint>
#include <vector>

namespace crv {

// A point on the sphere in degrees; longitudes are west-positive.
struct GeoPoint {
    float lon = 0;
    float lat = 0;
    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

// A count with its points; points 1..count are used (index 0 is spare).
struct PointList {
    int32_t count = 0;
    std::vector<GeoPoint> points;
};

}  // namespace crv
