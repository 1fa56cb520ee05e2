// The insert-waypoint commands of the edit menu, as far as they touch the
// trip: a copy of the current waypoint inserted before or after it (the
// first half of placing a new waypoint on the map), and the insertion of
// points between the current waypoint and another one through its dialog.
// Both keep what the user holds: the waypoint clipboard and the whole
// selection are as they were afterwards, whatever happened.
#pragma once

#include "core/module1.h"

#include <functional>

namespace crv {

// The record that goes into the trip: the current waypoint's position, time
// shift and consumption divisor, the default waypoint name, kind sea
// waypoint, and no distances, consumptions, stock, bunker or speed.
TripWaypoint preparedWaypoint(const TripWaypoint& current);

// Inserts the prepared copy of the current waypoint (selection(1)) before or
// after it through waypeinF, which refreshes map and trip managers and may
// ask which of several selected waypoints is meant. On success the new
// waypoint is being placed (wpDragActive set, wpDragIndex its index) and,
// after, it is the current waypoint; otherwise wpDragIndex is 0. Nothing
// happens without a current waypoint (selectionCount < 1). The clipboard is
// put back in either case. True when inserted.
bool insertCopyOfCurrentWaypoint(bool before);

// Inserts points between the current waypoint and another one through
// `dialog`, which works from selection(1), inserts and records itself and
// leaves selectionCount -1 when cancelled. Several selected waypoints are
// first narrowed to one through the stacked-waypoint choice; a cancelled
// choice ends the command. Afterwards the selection holds all its entries
// again after a cancel, the first entry alone after an insertion. Nothing
// happens in a trip of fewer than 2 waypoints or without a current waypoint.
void insertPointsBetweenWaypoints(const std::function<void()>& dialog);

}  // namespace crv
