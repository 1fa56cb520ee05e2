#include "trip/insert_waypoint_commands.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/insertion_found.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "trip/clipboard_loan.h"
#include "trip/trip_frame.h"
#include "trip/waypoint_insert.h"

#include <algorithm>
#include <utility>

namespace crv {

namespace {

int lastInTrip() { return std::clamp<int>(tripHeader.count, 0, std::max(0, int(tripWaypoints.size()) - 1)); }

}  // namespace

TripWaypoint preparedWaypoint(const TripWaypoint& current)
{
    TripWaypoint w = current;
    w.name = getDefTxt(DefTxtEntry::WaypointName);
    w.kind = SeaWaypoint;
    w.bunker = 0;
    w.cumDist = 0;
    w.portDist = 0;
    w.meRate = 0;
    w.fuelUsed = 0;
    w.aeFuel = 0;
    w.portFuel = 0;
    w.meFuel = 0;
    w.aeRate = 0;
    w.fuelStock = 0;
    w.speed = 0;
    return w;
}

bool insertCopyOfCurrentWaypoint(bool before)
{
    if (selectionCount < 1)
        return false;
    const int n = lastInTrip();
    // The current waypoint inside the trip; an empty trip copies the spare
    // record 0, as the map's first insertion does.
    if (n >= 1)
        selection[1] = int16_t(std::clamp<int>(selection[1], 1, n));
    const TripWaypoint current =
        n >= 1 ? tripWaypoints[size_t(selection[1])] : (tripWaypoints.empty() ? TripWaypoint{} : tripWaypoints[0]);

    bool inserted = false;
    const bool foundModified = tripHeader.modified;
    InsertionFound found;
    for (int i = 1; i <= n; ++i)
        found.marks.push_back(tripWaypoints[size_t(i)].selected);
    {
        ClipboardLoan loan;
        wpClipboard.assign(1, preparedWaypoint(current));
        wpClipboardUBound = 0;
        // The windows are refreshed below, once the placing is set up: the
        // trip managers' refresh moves their current row and the selection.
        inserted = waypeinF(before, false, false);
    }
    if (!inserted) {
        wpDragIndex = 0;
        return false;
    }
    // The choice among stacked waypoints may have moved selection(1); the
    // copy lies next to the waypoint it names.
    const int copied = n == 0 ? 0 : std::clamp<int>(selection[1], 1, n);
    const int at = n == 0 ? 1 : copied + (before ? 0 : 1);
    wpDragIndex = int16_t(at);
    wpDragFoundModified = foundModified;
    found.current = copied;
    insertionFound() = std::move(found);
    wpDragActive = -1;
    if (!before)
        selection[1] = int16_t(at);
    // The trip managers make the copy their current row and leave the map's
    // marker alone while it is placed.
    emit changeNotifier().tripReset();
    tripFrame().refreshCommandState();
    return true;
}

void insertPointsBetweenWaypoints(const std::function<void()>& dialog)
{
    // Points need two waypoints and a current one to start from.
    if (tripHeader.count < 2 || selectionCount < 1)
        return;
    // Every entry of the selection is kept, not only the first hundred.
    const auto saved = selection;
    const int savedCount = std::clamp<int>(selectionCount, 0, int(selection.size()) - 1);
    const auto restore = [&](int entries) {
        for (int k = 1; k <= entries; ++k)
            selection[size_t(k)] = saved[size_t(k)];
        selectionCount = int16_t(entries);
    };

    if (savedCount > 1 && waypointInsertHooks().chooseStackedWaypoint) {
        waypointInsertHooks().chooseStackedWaypoint(QStringLiteral("1") + resText(1424));
        if (selectionCount == 0) {
            restore(savedCount);
            return;
        }
    }
    if (dialog)
        dialog();
    // A cancel gives the whole selection back; an insertion leaves the first
    // entry current, alone. A count the dialog left outside the saved
    // entries counts as a cancel.
    int entries = selectionCount;
    if (entries < 1 || entries > savedCount)
        entries = savedCount;
    restore(entries);
}

}  // namespace crv
