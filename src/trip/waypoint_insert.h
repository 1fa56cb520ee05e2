// Inserting the waypoint clipboard into the current trip before or after the
// current waypoint: the one path of every insertion outside the trip
// managers (paste, insert before or after, the map's insertion, points
// between two waypoints, noon positions, warning and dead points, places of
// the database). It keeps the trip within its waypoint limit, lets the user
// choose among waypoints stacked on one position, leaves out clipboard
// records that would repeat the neighbours of the insertion point, numbers
// the waypoints, records the insertion for undo and refreshes the windows.
#pragma once

#include <QString>
#include <functional>

namespace crv {

struct WaypointInsertHooks {
    // The choice among the selected waypoints (stacked on one position): the
    // prompt's first character is the mode ("1": exactly one), the rest the
    // text. The choice is left in selection(1..selectionCount); a count of 0
    // means cancelled. Not installed: the current waypoint is taken.
    std::function<void(const QString& prompt)> chooseStackedWaypoint;
};
WaypointInsertHooks& waypointInsertHooks();

// Inserts wpClipboard[0..wpClipboardUBound] before (`before`) or after the
// current waypoint selection(1); `recordUndo`: record the insertion (the
// map's click leaves it out and records the waypoint once placed);
// `refresh`: redraw map, status bar and trip managers. True when inserted;
// false with the trip unchanged at the limit (with its message), when the
// choice was cancelled, when nothing is left to insert or the clipboard is
// empty.
bool waypeinF(bool before, bool recordUndo, bool refresh);
// The number the first inserted record takes: in front of or after the
// current waypoint (the first selection, kept within the trip), 1 in an
// empty trip.
int insertionIndex(bool before);

// Reverses the order of the clipboard's records (and back).
void reverseClipboard();

}  // namespace crv
