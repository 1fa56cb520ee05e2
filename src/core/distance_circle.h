// The distance circle command of the map: asks for the radius and centres
// the circle (core/geo/distance_circle.h) on the current waypoint of the
// trip, on that of the trip being inserted, or on the pointer position.
#pragma once

#include "core/geo/distance_circle.h"
#include "core/module1.h"

#include <functional>
#include <optional>
#include <vector>

namespace crv {

// The longitude the map reports when no position lies under the pointer.
constexpr float noPointerPosition = 9999.0f;

enum DistCircleCentre : int {
    CircleAtTripWaypoint = 0,    // current waypoint of the trip
    CircleAtPointer = 1,         // the last pointer position on the map
    CircleAtInsertWaypoint = 2,  // current waypoint of the trip being inserted
};

// The waypoint dialog in its radius use, shown on `record` (the centre, the
// prompt in its name, the proposed radius in its speed, kind -999): the
// accepted radius, or nothing when cancelled. Plugged in by the dialogs;
// until then an input box asks.
using RadiusDialog = std::function<std::optional<double>(TripWaypoint& record)>;
// Plugs the dialog in (an empty function unplugs it); returns the previous one.
RadiusDialog plugRadiusDialog(RadiusDialog dialog);

// Asks for the radius (proposing 100 sm) and puts the circle around the chosen
// centre into distCirclePoints. `pointer` is the last pointer position (lon
// noPointerPosition when none). Returns true when a new circle was computed;
// the caller then ticks the circle's View item and redraws the map. Nothing
// changes when there is no centre or the question is cancelled.
bool drawDistCircle(int centreKind, GeoPoint pointer = {noPointerPosition, 0.0f});

}  // namespace crv
