// Date-line crossings of a trip leg. The timetable asks, leg by leg, whether a
// leg comes near the 180th meridian at all (getDatOver) and then where along
// the leg and in which direction it crosses the date line (getDatOverInSM).
//
// The date line is the polyline `dateLine` (west-positive, from the north
// downwards) with its bends around island groups. Its west side is the area
// from the line eastwards round to the Greenwich meridian (east longitudes:
// Asia, Australia); the rest is its east side. A track point's side is found
// by a point-in-region test against the line, so only crossings of the date
// line count, never the Greenwich meridian.
#pragma once

#include "core/module1.h"

#include <vector>

namespace crv {

// The built-in date line (west-positive, north to south), used while the map
// data has not supplied one.
const std::vector<GeoPoint>& defaultDateLine();

// `dateLine` when loaded, else the built-in line.
const std::vector<GeoPoint>& activeDateLine();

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

// Whether the polyline of leg `pos` (waypoint pos to pos + 1, tripLegs slot
// pos + 1) comes beyond 160 degrees east or west. No such leg: false; a slot
// whose points cannot be read: true, so that the exact test follows.
bool getDatOver(int pos);

// The crossings of leg `pos`, stepped every arc minute: afterwards
// trackPoints[0..trackPointCount] hold them, each with lon = the track point's
// number and lat = the direction; trackPointCount = crossings - 1, or -1 when
// there are none.
void getDatOverInSM(int pos);

}  // namespace crv
