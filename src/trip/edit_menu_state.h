// The rules that decide which items of the edit menu are enabled when it
// opens: an item whose command has a toolbar button takes the state the
// toolbar refresh gave that button, so that the two always agree; the
// others follow the active window, the map's marker, the marks and the
// trip. Clearing the marks is offered exactly where a waypoint carries one. Also the seven waypoint kind groups that the select and
// delete-by-kind items act on.
#pragma once

#include "core/module1.h"

#include <array>
#include <vector>

namespace crv {

// Which kind of window is active when the menu opens.
enum class EditMenuWindow {
    TripManager,  // the main or the insert-from trip manager
    Table,        // the timetable or the fuel table
    Map,          // the map and every other window
};

struct EditMenuInputs {
    EditMenuWindow window = EditMenuWindow::Map;
    bool markerVisible = false;       // the map's current-waypoint marker is shown
    bool cellEditing = false;         // the active trip manager's cell editor is open
    bool tripOpen = false;
    bool editSelectedOnly = false;    // editing on the map only inside the marked range
    bool selectionMarked = false;     // a waypoint of the selection carries the mark
    bool tripMarked = false;          // a waypoint of the trip the marking commands act on carries the mark
    bool waypoints = false;           // the trip the menu acts on holds a waypoint
    bool calculating = false;         // a route calculation runs or waits (paused, at a warning point)
    // The toolbar's states: delete, cut, copy, paste, reverse, undo, redo;
    // insert next to the current waypoint, from the database, points
    // between two waypoints, inserting by clicks on the map.
    bool deleteButton = false, cutButton = false, copyButton = false, pasteButton = false;
    bool reverseButton = false, undoButton = false, redoButton = false;
    bool insertButton = false, databaseButton = false, betweenButton = false, mapInsertButton = false;
};

// The enabled states of the edit menu's items. Items a rule leaves alone
// keep the state they had.
struct EditMenuStates {
    bool undo = false, redo = false;
    bool cut = false, copy = false, paste = false, del = false;
    bool deleteByKind = false, reverse = false;
    bool saveMarked = false, selectAll = false, selectByKind = false, clearMarks = false;
    bool insertFrom = false;  // the submenu of the three below
    bool insertFromFile = false, insertFromDatabase = false, insertFromGps = false;
    bool insertWaypoints = false;  // the submenu of the five below
    bool insertFromMap = false;
    // The items of the insert-waypoints submenu besides the map's.
    bool insertPlace = false, insertBetween = false, insertBefore = false, insertAfter = false;
    friend bool operator==(const EditMenuStates&, const EditMenuStates&) = default;
};

// The states after the menu opens with `in`, starting from `states`.
EditMenuStates updatedEditMenuStates(EditMenuStates states, const EditMenuInputs& in);

// One item of the edit menu and the state it shows.
struct EditMenuItem {
    const char* name;
    bool EditMenuStates::*state;
};
// Every item the rules set, by its name in the menu.
const std::array<EditMenuItem, 22>& editMenuItems();

// The kind groups 0 .. 6: destination points; sea and fairway waypoints;
// auxiliary waypoints; warning and dead points; sea waypoints; fairway
// waypoints; noon positions.
constexpr int waypointKindGroupCount = 7;
// True when a waypoint of `kind` belongs to `group`; false for a group out of range.
bool inWaypointKindGroup(int group, int kind);
// True when one of waypoints 1 .. count belongs to `group`.
bool hasWaypointOfKindGroup(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints, int group);
// Marks exactly the waypoints 1 .. count of `group` (all others unmarked);
// returns how many are marked.
int markWaypointsOfKindGroup(const DocumentHeader& header, std::vector<TripWaypoint>& waypoints, int group);

}  // namespace crv
