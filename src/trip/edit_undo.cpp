#include "trip/edit_undo.h"
#include "core/program_wide.h"

#include "core/change_notifier.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "trip/timetable_undo.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"
#include "trip/trip_undo.h"
#include "trip/undo_state.h"
#include "trip/waypoint_queries.h"

#include <algorithm>

namespace crv {

namespace {

// The selection after the trip changed under it: pointing behind the end, it
// becomes the last waypoint alone. A trip with waypoints always has a
// current one: waypoints brought back into a trip left empty (every row
// deleted, then undone) make the first of them current, so that the trip
// manager's rows put the map's marker and the commands acting at the
// current waypoint have one.
void keepSelectionInTrip(bool redoing)
{
    const int n = tripHeader.count;
    // A trip left empty has no current waypoint: the commands that act at
    // the current waypoint (insert before or after it) do nothing.
    if (n < 1) {
        selectionCount = 0;
        selection[1] = redoing ? 1 : 0;
        return;
    }
    if (selectionCount < 1) {
        selectionCount = 1;
        selection[1] = int16_t(std::clamp<int>(selection[1], 1, n));
    }
    const int last = std::min<int>(selectionCount, int(selection.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        if (selection[size_t(i)] > n) {
            selectionCount = 1;
            selection[1] = int16_t(std::max(n, 0));
            break;
        }
    }
    if (redoing && selection[1] == 0)
        selection[1] = 1;
}

void tripStep(bool undoing)
{
    EditUndoHooks& hooks = editUndoHooks();
    if (hooks.placingWaypoint && hooks.placingWaypoint() && hooks.endPlacing)
        hooks.endPlacing();
    int code = 0;
    const UndoResult r = undoing ? tripUndo().undo(tripWaypoints, tripHeader.count, &code)
                                 : tripUndo().redo(tripWaypoints, tripHeader.count, &code);
    if (r == UndoResult::NothingToDo)
        return;
    if (r == UndoResult::Refused) {
        // The trip changed in a way the history did not see; it stays as it is.
        showMessage(resText(undoing ? 3985 : 3986), QStringLiteral("OO"), {}, {}, resText(undoing ? 1081 : 1082), 0,
                    QStringLiteral("0"), 3);
        return;
    }
    // The trip now differs from what was saved, whichever way it went.
    tripHeader.modified = true;
    if (code == int(UndoAction::Calculation)) {
        calcTrackValid = 0;
        if (undoing) {
            tripPeers().hideFuelMarkers();
        } else if (hooks.showFuelMarker) {
            hooks.showFuelMarker(1, getDeadP() > 0);
            hooks.showFuelMarker(0, getWarnP() > 0);
        }
    }
    keepSelectionInTrip(!undoing);
    // Legs, map, small map and the trip managers' grids are built anew.
    emit changeNotifier().tripReset();
    emit changeNotifier().selectionChanged();
}

void runCommand(bool undoing)
{
    TripFrame& frame = tripFrame();
    frame.setBusy(true);
    switch (getUndoContext()) {
    case UndoContext::Trip: tripStep(undoing); break;
    case UndoContext::Timetable:
        if (undoing)
            undoTimetable();
        else
            redoTimetable();
        break;
    case UndoContext::None: break;
    }
    frame.refreshCommandState();
    frame.setBusy(false);
}

}  // namespace

EditUndoHooks& editUndoHooks()
{
    return programWideRecord<EditUndoHooks>();
}

void undoEdit() { runCommand(true); }
void redoEdit() { runCommand(false); }
void undoTrip() { tripStep(true); }
void redoTrip() { tripStep(false); }

}  // namespace crv
