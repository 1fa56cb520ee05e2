// Taking the computed fuel rows over into the trip: each port waypoint gets
// the generator consumption per distance unit of the leg that leaves it
// (A) and, but for the trip's first waypoint, the consumption while in port
// (B), both in the display units. Waypoint 1 gets A of the first leg
// whatever its kind; the last port of the trip and any port beyond the rows
// keep their values.
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"
#include "core/timetable_state.h"

#include <functional>
#include <vector>

namespace crv {

// A of a row: the generator fuel at sea per distance unit,
// generator hours at sea x sea rate x fuelFactor / (distFactor x distance);
// 0 for a leg without distance or a result that is not a finite number.
double generatorRatePerDistance(const FuelRow& row, const FuelOptions& generator, double fuelFactor,
                                double distFactor);
// B of a row: ((post-run + stay + pre-run) x port rate + boiler fuel) x fuelFactor;
// 0 when not a finite number.
double portConsumption(const FuelRow& row, const FuelOptions& generator, double fuelFactor);

// The waypoints (1..waypointCount of `waypoints`) with A and B of rows
// 1..rowCount-1 written into the ports in trip order. Nothing is written
// into the arguments.
std::vector<TripWaypoint> tripWithFuelRates(const std::vector<FuelRow>& rows, int rowCount,
                                            const FuelOptions& generator, const std::vector<TripWaypoint>& waypoints,
                                            int waypointCount, double fuelFactor, double distFactor);

// True when taking the rates over (`before` becoming `after`, waypoints
// 1..count) changes a waypoint's generator rate or port consumption while
// the trip holds consumption or stock figures of a route calculation, or
// the warning and dead points it set: they follow from those rates.
bool fuelTransferMakesResultsStale(const std::vector<TripWaypoint>& before, const std::vector<TripWaypoint>& after,
                                   int count);

// What the fuel calculation asks of the windows around it: the trip manager
// redrawn (its column widths kept) after the transfer changed the trip, the
// map's insertion by clicks ended when the options dialog opens, and the
// main window brought to the front when a fuel dialog ends. Not installed:
// nothing happens.
struct FuelCalculationHooks {
    std::function<void()> redrawTripManager;
    std::function<void()> endMapInsertion;
    std::function<void()> raiseMainWindow;
};
FuelCalculationHooks& fuelCalculationHooks();

// The transfer into the current trip: the factors from t and nm into the
// display units (unitSettings), the rates written, the trip marked modified
// and the trip manager redrawn. When the new rates make the route
// calculation's fuel figures stale, those are reset (resetTripFuelResults:
// consumption, stock, the warning and dead points; the distances and the
// computed track stay) and the user is told so. The whole of it is one undo
// step that brings the trip back as it was, its warning rows included; the
// steps before it stay. When the display units give no factor, or the rates would change
// under a route calculation that is still running, it reports why and
// leaves the trip, its flag and its undo history as they were; false then.
bool transferFuelIntoTrip(const std::vector<FuelRow>& rows, int rowCount, const FuelOptions& generator);

}  // namespace crv
