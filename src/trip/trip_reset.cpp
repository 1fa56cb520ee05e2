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

bool isFuelMark(const TripWaypoint& w) { return w.kind == WarningPoint || w.kind == DeadPoint; }

// The warning and dead points are removed by the calculation's command. The
// undo history keeps indices, so the removal goes into it as a deletion;
// should the trip have changed otherwise, the history no longer fits and goes.
void removeWarningPoints(const TripResetHooks& hooks)
{
    if (!hooks.removeWarningPoints)
        return;
    const std::vector<TripWaypoint> before = tripWaypoints;
    const int n = std::clamp<int>(tripHeader.count, 0, int(before.size()) - 1);
    std::vector<int> marks;
    for (int i = 1; i <= n; ++i)
        if (isFuelMark(before[size_t(i)]))
            marks.push_back(i);
    hooks.removeWarningPoints();
    if (tripHeader.count == n)
        return;
    bool asExpected = tripHeader.count == n - int(marks.size());
    for (int i = 1, k = 1; asExpected && i <= n; ++i) {
        if (isFuelMark(before[size_t(i)]))
            continue;
        asExpected = tripWaypoints[size_t(k)].name == before[size_t(i)].name &&
                     tripWaypoints[size_t(k)].lon == before[size_t(i)].lon &&
                     tripWaypoints[size_t(k)].lat == before[size_t(i)].lat;
        ++k;
    }
    if (asExpected)
        tripUndo().record(UndoAction::Delete, marks, before, n);
    else
        tripUndo().clear();
}

}  // namespace

TripResetHooks& tripResetHooks()
{
    return programWideRecord<TripResetHooks>();
}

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
    const int n = std::clamp<int>(tripHeader.count, 0, int(tripWaypoints.size()) - 1);
    // The waypoint the next calculation starts from keeps its stock.
    const int start = calcSettings.forward ? 1 : n;
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.fuelUsed = 0;
        w.cumDist = 0;
        w.portDist = 0;
        w.meFuel = 0;
        w.aeFuel = 0;
        if (i != start)
            w.fuelStock = 0;
    }
    // Map, small map and trip managers show the trip anew.
    emit changeNotifier().tripReset();
    tripPeers().hideFuelMarkers();
    tripFrame().refreshCommandState();
}

}  // namespace crv
