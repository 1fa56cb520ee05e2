// The busy state of the interface and the tool windows beside a maximised
// document window. The windows are reached by name through the window
// registry and driven through their properties, so that core code (the
// error report among it) can end the busy state without linking widgets.
#pragma once

namespace crv {

// Busy on: the main frame shows the wait pointer; the map, the small map, the
// database window and the loaded trip managers are disabled and show it too.
// Busy off: the frame gets the arrow back, the map and the small map are
// enabled with the cross pointer, the database window and the trip managers
// with the arrow. Windows that are not loaded are skipped.
void setBusy(bool on);

// Called by the trip managers, the timetable window and the fuel table when
// they are resized, with their window state (2 = maximised): maximised hides
// the small map and the info window; any other state shows each as its View
// menu item is ticked. The map window never calls it: it stays maximised
// beside its tool windows. A window docked in the frame is shown and hidden
// with its sub-window.
void setToolWindows(int windowState);

}  // namespace crv
