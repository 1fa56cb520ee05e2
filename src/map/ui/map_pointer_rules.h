// Small rules the map's pointer steps share: the box test of a hit, the
// current waypoint read safely, and the track of the last leg computation
// as a leg.
#pragma once

#include "core/module1.h"

#include <QString>
#include <algorithm>

namespace crv {

// Strictly inside the square of half-width r around (lon, lat); the sums
// are taken in single precision and there is no wrap at the date line.
inline bool inHitBox(float lon, float lat, GeoPoint p, float r)
{
    const float west = lon - r, east = lon + r, south = lat - r, north = lat + r;
    return west < p.lon && p.lon < east && south < p.lat && p.lat < north;
}

// The last waypoint index that exists both in the trip's count and in its array.
inline int lastWaypointIndex() { return std::min<int>(tripHeader.count, int(tripWaypoints.size()) - 1); }

// selection(1) clamped to the trip; 0 without a selection or waypoints.
inline int currentWaypointIndex()
{
    const int last = lastWaypointIndex();
    if (selectionCount < 1 || last < 1)
        return 0;
    return std::clamp<int>(selection[1], 1, last);
}

// The number of selection entries in use, within the array.
inline int selectionEntries() { return std::clamp<int>(selectionCount, 0, int(selection.size()) - 1); }

// The track of the last leg computation (points 1..count) as a leg.
PointList lastTrackAsLeg();

// Indices as the undo list takes them: each followed by ";".
QString indexListText(const int16_t* first, int n);

}  // namespace crv
