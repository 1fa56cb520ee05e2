// The undo and redo commands of the main window (edit menu, toolbar buttons
// 26 and 27, Ctrl+Z, frame task 35): they work on the history of the active
// window, the trip's or the timetable's, and end with the toolbar refreshed.
#pragma once

#include <functional>

namespace crv {

// What the commands need of the map window; not installed: no placing
// waypoint, nothing shown.
struct EditUndoHooks {
    // True while a waypoint inserted from the map still follows the pointer.
    std::function<bool()> placingWaypoint;
    // Ends that placing (the map's right-button press at the pointer).
    std::function<void()> endPlacing;
    // Shows or hides a pulsing fuel marker: 0 at the warning point, 1 at the
    // dead point.
    std::function<void(int marker, bool show)> showFuelMarker;
};
EditUndoHooks& editUndoHooks();

void undoEdit();
void redoEdit();

// The trip steps alone (the active window's history is the trip's).
void undoTrip();
void redoTrip();

}  // namespace crv
