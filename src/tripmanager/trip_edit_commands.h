// The trip manager's commands on marked waypoints and on the waypoint
// clipboard, without the window: delete, cut, copy, paste and reverse. Each
// builds the new trip (and clipboard) aside and puts it in place at once, so
// a failure on the way leaves trip and clipboard as they were; the results
// tell the window which rows changed and which row to make current.
#pragma once

#include "tripmanager/trip_cell_edit.h"

#include <QList>

namespace crv {

// Delete, cut and copy.
struct MarkedEditResult {
    bool nothingMarked = false;   // nothing done: the delete, cut and copy buttons go off
    int marked = 0;               // the marked waypoints the command took
    QList<int> markedRows;        // their indices before the command
    bool allRows = false;         // every waypoint was marked (delete and cut empty the trip)
    int currentRow = 1;           // the row to make current afterwards
};

// Removes the marked waypoints; the others move up, renumbered, unmarked
// and unhidden. Main trip: undo entry "Löschen" of the marked waypoints.
// `currentRow` is the table's current row before the command.
MarkedEditResult deleteMarkedWaypoints(const TripEditTarget& target, int currentRow);

// Puts the marked waypoints into the clipboard (unmarked, unhidden, in trip
// order) and removes them; the others move up, renumbered and unmarked,
// keeping their hidden flags. Main trip: undo entry "Ausschneiden".
MarkedEditResult cutMarkedWaypoints(const TripEditTarget& target, int currentRow);

// Puts copies of the marked waypoints into the clipboard and unmarks them;
// order, count and modified flag stay. The current row becomes the last
// copied one.
MarkedEditResult copyMarkedWaypoints(const TripEditTarget& target);

struct PasteResult {
    enum class Outcome {
        EmptyClipboard,  // nothing to paste: the paste and reverse buttons go off
        OverLimit,       // refused with the waypoint limit message
        Cancelled,       // the position question was cancelled or closed
        Pasted,
    };
    Outcome outcome = Outcome::EmptyClipboard;
    int first = 0;            // index of the first pasted waypoint
    int count = 0;            // the number pasted
    bool intoEmptyTrip = false;
    int currentRow = 1;       // the row to make current afterwards
};

// Inserts the clipboard before ("Davor") or after ("Danach") the current
// row, asking which unless the trip is empty. The pasted waypoints and the
// old ones behind them are unmarked (and, in the insert-from trip,
// unhidden). The clipboard stays. Main trip: undo entry "Einfügen" of the
// pasted indices, recorded after the change.
PasteResult pasteWaypointClipboard(const TripEditTarget& target, int currentRow);

struct ReverseResult {
    bool reversed = false;
    int first = 0;   // the reversed stretch
    int last = 0;
};

// Reverses the stretch from the first to the last marked waypoint; with
// unmarked waypoints inside it, asks first (closing the question cancels).
// Marks and every field travel with their waypoints; numbers follow the new
// order. The trip is marked modified. Main trip: undo entry "Ändern" of the
// stretch, recorded before the change.
ReverseResult reverseMarkedWaypoints(const TripEditTarget& target);

}  // namespace crv
