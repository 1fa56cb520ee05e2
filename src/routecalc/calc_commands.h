// The calculation menu's commands that fill waypoint values without a run:
// the leg distances, the specific consumption from the ship model, and the
// noon positions of the open timetable.
#pragma once

#include "core/settings_records.h"

#include <functional>
#include <vector>

namespace crv {

// Writes every waypoint's cumulative distance from the trip start (rounded
// to a tenth after each leg) and, at the first waypoint and each port, the
// distance to the next port or the trip's end. Nothing recorded for undo,
// the modified flag and the map left as they are. Fewer than 2 waypoints:
// nothing changes.
void calcLegDistances();

struct SpecificConsumptionHooks {
    // The ship type dialog; false when cancelled.
    std::function<bool()> chooseShipType;
};
SpecificConsumptionHooks& specificConsumptionHooks();

// Sets each waypoint's main-engine rate from the current ship's model at the
// waypoint's speed (0 at speed 0 and at the last waypoint), in the trip's own
// units; the trip's other values are not touched. `askShip`: the ship type
// dialog first (a cancel there stops). Without a start speed the message
// says so and nothing changes. Recorded for undo as a calculation, the
// modified flag left as it is. False when it stopped.
bool calcSpecificConsumption(bool askShip);

// Enters the noon positions of the open timetable's legs `legs` (1 to
// count - 1 used) into the trip, after checking that the timetable fits.
// All insertions are one undo entry. False when it stopped before
// inserting anything.
bool calcNoonPositions(const std::vector<ScheduleLeg>& legs);

}  // namespace crv
