// Date-line crossings of a track. The timetable asks, leg by leg, whether a
// leg comes near the 180th meridian at all and then where along the leg and
// in which direction it crosses the date line (the shared module's
// getDatOver and getDatOverInSM, core/shared_geometry.h, ask these).
//
// The date line is a polyline (west-positive, from the north
// downwards) with its bends around island groups. Its west side is the area
// from the line eastwards round to the Greenwich meridian (east longitudes:
// Asia, Australia); the rest is its east side. A track point's side is found
// by a point-in-region test against the line, so only crossings of the date
// line count, never the Greenwich meridian.
#pragma once

#include "core/geo/geo_point.h"

#include <vector>

namespace crv {

// The built-in date line (west-positive, north to south), used while the map
// data has not supplied one.
const std::vector<GeoPoint>& defaultDateLine();

// Whether a position lies on the west side of the line (the side whose date
// is one day ahead).
bool isWestOfDateLine(GeoPoint p, const std::vector<GeoPoint>& line);

struct DateLineCrossing {
    int position = 0;   // number (from 1) of the first track point on the new side
    int direction = 0;  // +1 coming from the west side (travelling east), -1 from the east side
    friend bool operator==(const DateLineCrossing&, const DateLineCrossing&) = default;
};

// The crossings of a track (its points in the order of travel, points[0] being
// track point 1) in the order along the track.
std::vector<DateLineCrossing> findDateLineCrossings(const std::vector<GeoPoint>& track,
                                                    const std::vector<GeoPoint>& line);

// The line's west side prepared once for the many stretches of a trip.
class DateLineRegion {
public:
    explicit DateLineRegion(const std::vector<GeoPoint>& line);

    bool isWest(GeoPoint p) const;
    // As findDateLineCrossings with this region's line.
    std::vector<DateLineCrossing> crossings(const std::vector<GeoPoint>& track) const;
    // Whether the track of a stretch from a to b can change sides. The
    // track keeps to the longitudes between its ends the short way round and
    // to their latitudes widened by `reach` degrees (its length will do);
    // false only when that box misses every edge of the region, so that
    // every point of the track lies on one side.
    bool mayCross(GeoPoint a, GeoPoint b, double reach) const;

private:
    struct Vertex {
        double u, lat;
    };
    struct Box {
        double uLo, uHi, latLo, latHi;
    };
    std::vector<Vertex> poly_;
    std::vector<Box> edgeBoxes_;
};

// Whether a leg's polyline (points 1..count) comes beyond 160 degrees east
// or west; a polyline whose points cannot be read counts as near, so that
// the exact test follows.
bool comesNearDateLine(const PointList& leg);

}  // namespace crv
