// The geometry commands of the shared module: they take their positions
// from the trip and leave their results in the shared state, as the windows
// that call them expect. The geometry itself is in core/geo.
#pragma once

#include "core/geo/date_line.h"
#include "core/geo/great_circle.h"
#include "core/module1.h"

#include <vector>

namespace crv {

// Fills the shared trackPoints (entries 1..trackPointCount, entry 0 and the
// entries above the count zero) with computeTrack's result.
void getWay(float l1, float b1, float l2, float b2, float dsm);

// `dateLine` when loaded, else the built-in line.
const std::vector<GeoPoint>& activeDateLine();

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
