// Resetting the results of a route calculation in the trip, so that a new
// calculation starts from clean waypoints: the computed track, the warning
// and dead points, each waypoint's fuel results and distances and the fuel
// markers; map insert mode ends too. The calculation's inputs stay. Also
// the reset of the fuel figures alone, and new values for the whole trip put
// in place as one undo step with that reset inside it.
#pragma once

#include "core/module1.h"
#include "trip/trip_undo.h"

#include <functional>
#include <vector>

namespace crv {

struct TripResetHooks {
    // Removes the warning and dead points without redrawing the map (the
    // calculation's own command); not installed: they stay.
    std::function<void()> removeWarningPoints;
    // True while the small map is switched on.
    std::function<bool()> smallMapShown;
};
TripResetHooks& tripResetHooks();

void resetTripResults();

// Resetting what a change of the fuel rates (a generator rate, a port's
// fuel) makes stale: the consumption and stock figures of the route
// calculation (the waypoint a new calculation starts from keeps its stock),
// the warning and dead points it set where the stock ran low, and the fuel
// markers. What depends on no fuel rate stays: the distances (Dist. and
// P-P Dist.), the computed track and the calculation's inputs; map insert
// mode is left as it is.
void resetTripFuelResults();

// Whether new values put in place of the trip make the route calculation's
// fuel figures stale.
enum class FuelResultsAfter { StillRight, Stale };

// New values for the whole trip at once (the fuel transfer's rates) as one
// undo step: the trip as it stands is recorded whole under `action`,
// `changed` takes its place and the trip counts as modified. Stale fuel
// results are reset as resetTripFuelResults does, inside the same step:
// undoing it brings back the warning and dead rows the reset took out, so
// the older steps, which count those rows, keep their place in the history.
void replaceTripAsOneUndoStep(UndoAction action, std::vector<TripWaypoint> changed, FuelResultsAfter results);

}  // namespace crv
