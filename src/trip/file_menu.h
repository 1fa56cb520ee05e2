// The File menu's state, closing a trip, the new-trip command and printing
// the waypoint list.
#pragma once

namespace crv {

// Which File items are enabled; the main window applies it to its menu.
struct FileMenuState {
    bool open = true, recent = true, newTrip = true, openFromTimetable = false;
    bool close = false, save = false, saveAs = false, print = false, properties = false;
    friend bool operator==(const FileMenuState&, const FileMenuState&) = default;
};

// The File menu's opening logic: refreshes the recent-trip list and works out
// the enabled items from the active window and the documents.
FileMenuState prepareFileMenu();

// Closes the insert-from trip when its trip manager is active, otherwise the
// trip (after the save question; a cancel keeps everything).
void closeTrip();
// Closes the trip itself, whichever window is active.
void closeCurrentTrip();

// The new-trip command: closes a trip with waypoints, starts an empty trip in
// the map insert mode and opens its properties.
void newTrip();

// Prints the waypoint list of the trip (or of the insert-from trip when its
// trip manager is active).
void printWaypointList();

}  // namespace crv
