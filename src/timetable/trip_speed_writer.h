// Taking the timetable's computed speeds over into the trip's waypoints:
// waypoint 1 starts leg 1 and every later port starts the next leg; a split
// leg gives its river waypoints the river speed (when asked for) and its sea
// waypoints the sea speed and the sea fuel per mile, a plain leg gives every
// waypoint its mean speed. Only calculated legs and values above 0 are
// written; the trip's last waypoint never changes.
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"

#include <optional>
#include <vector>

namespace crv {

// The waypoints (1 .. waypointCount, element 0 unused) with the speeds of the
// legs (1 .. legCount - 1) written in; nullopt when the counts do not fit the
// arrays. Nothing is written into the arguments: the caller commits the
// result as a whole.
std::optional<std::vector<TripWaypoint>> tripWithTimetableSpeeds(const std::vector<ScheduleLeg>& legs, int legCount,
                                                                  const std::vector<TripWaypoint>& waypoints,
                                                                  int waypointCount, bool riverSpeedsToo);

}  // namespace crv
