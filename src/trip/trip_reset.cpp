#include "trip/trip_reset.h"
#include "core/program_wide.h"

#include "core/change_notifier.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"
#include "trip/trip_undo.h"

namespace crv {

namespace {

// The warning and dead points are removed by the calculation's command,
// which records no undo entry. Rows taken out unrecorded leave the undo
// history's entries counting rows that are gone (putting rows back beside
// new ones, or taking out the wrong ones): when the count changed the
// history goes.
void removeWarningPoints(const TripResetHooks& hooks)
{
    if (!hooks.removeWarningPoints)
        return;
    const int before = tripHeader.count;
    hooks.removeWarningPoints();
    if (tripHeader.count != before)
        resetTripUndo();
}

}  // namespace

TripResetHooks& tripResetHooks()
{
    return programWideRecord<TripResetHooks>();
}

namespace {

// The fuel figures of the route calculation in waypoints 1..count, and with
// `distancesToo` its distances; the waypoint the next calculation starts
// from keeps its stock.
void clearCalculatedFigures(bool distancesToo)
{
    const int n = std::clamp<int>(tripHeader.count, 0, int(tripWaypoints.size()) - 1);
    const int start = calcSettings.forward ? 1 : n;
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.fuelUsed = 0;
        w.meFuel = 0;
        w.aeFuel = 0;
        if (i != start)
            w.fuelStock = 0;
        if (distancesToo) {
            w.cumDist = 0;
            w.portDist = 0;
        }
    }
}

// What every reset ends with: map, small map and trip managers show the
// trip anew, the fuel markers go, and an earlier run's undo entry that now
// holds the trip as it stands (an undo step without a change) goes too.
void showResetTrip()
{
    emit changeNotifier().tripReset();
    tripPeers().hideFuelMarkers();
    dropTripUndoThatChangesNothing();
    tripFrame().refreshCommandState();
}

}  // namespace

void resetTripResults()
{
    const TripResetHooks& hooks = tripResetHooks();
    mapInsertMode = false;
    tripFrame().setMapInsertModeUi(false);
    if (hooks.smallMapShown && hooks.smallMapShown() && calcTrackValid)
        calcTrackValid = 0;
    calcTrackCount = 0;
    calcTrack.clear();
    removeWarningPoints(hooks);
    clearCalculatedFigures(true);
    showResetTrip();
}

void resetTripFuelResults()
{
    // The warning and dead points lie on the legs: the other waypoints'
    // distances stay right without them.
    removeWarningPoints(tripResetHooks());
    clearCalculatedFigures(false);
    showResetTrip();
}

void replaceTripAsOneUndoStep(UndoAction action, std::vector<TripWaypoint> changed, FuelResultsAfter results)
{
    // Taking the warning and dead points out empties the history, whose
    // steps count those rows. Beneath a step of the whole trip they count
    // right, since its undo brings the rows back first: the history is held
    // through the reset and stands again afterwards, with the step on top.
    TripUndoHistory history = std::move(tripUndo());
    tripUndo().clear();
    history.recordWholeTrip(action, tripWaypoints, tripHeader.count);
    tripWaypoints = std::move(changed);
    tripHeader.modified = true;
    if (results == FuelResultsAfter::Stale)
        resetTripFuelResults();
    tripUndo() = std::move(history);
    tripFrame().refreshCommandState();
}

}  // namespace crv
