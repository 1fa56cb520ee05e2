// Taking the timetable's computed speeds over into the trip's waypoints:
// waypoint 1 starts leg 1 and every later port starts the next leg; a split
// leg gives its river waypoints the river speed (when asked for) and its sea
// waypoints the sea speed and the sea fuel per mile, a plain leg gives every
// waypoint its mean speed. Only calculated legs and values above 0 are
// written; the trip's last waypoint never changes. The timetable holds knots
// and tonnes per sea mile; the trip gets them in its own units.
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"

#include <optional>
#include <vector>

namespace crv {

// What one knot and one tonne per sea mile are in a trip's own units.
struct TripUnitFactors {
    double speed = 1;   // trip speed unit per knot
    double rate = 1;    // trip fuel unit per trip distance unit, per t/sm
};

// The factors for a trip of that header (its speed, distance and fuel units
// and its density). Units it cannot convert count as knots, sea miles and
// tonnes, as the timetable's build counts them.
TripUnitFactors tripUnitFactors(const DocumentHeader& trip);

// The waypoints (1 .. waypointCount, element 0 unused) with the speeds of the
// legs (1 .. legCount - 1) written in; nullopt when the counts do not fit the
// arrays. Speeds are written in the trip's speed unit and the sea fuel per
// mile as the waypoint's rate a/b in the trip's fuel and distance units (b
// kept, a the fuel over b); a figure that does not fit a float is not
// written. Nothing is written into the arguments: the caller commits the
// result as a whole.
std::optional<std::vector<TripWaypoint>> tripWithTimetableSpeeds(const std::vector<ScheduleLeg>& legs, int legCount,
                                                                  const std::vector<TripWaypoint>& waypoints,
                                                                  int waypointCount, bool riverSpeedsToo,
                                                                  TripUnitFactors units = {});

}  // namespace crv
