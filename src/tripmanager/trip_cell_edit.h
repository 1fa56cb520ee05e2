// The trip manager's cell editor without its window: the text it opens
// with, the key filter, and the ending that tests the typed text and writes
// it into the waypoint. An ending writes, records the undo entry and marks the
// trip modified only when the waypoint really changes; a refused text leaves
// the waypoint, the undo history and the modified flag as they were.
#pragma once

#include "core/module1.h"

#include <QString>
#include <optional>
#include <vector>

namespace crv {

// The trip an edit works on: the main trip records undo entries and
// announces its changed rows; the insert-from trip does neither.
struct TripEditTarget {
    DocumentHeader& header;
    std::vector<TripWaypoint>& waypoints;
    bool mainTrip = true;
};

// The main trip or the insert-from trip.
TripEditTarget mainTripTarget();
TripEditTarget insertTripTarget();

// The waypoints 1 .. n an edit may touch: the count, limited to the array.
int editableCount(const TripEditTarget& target);

// The text the editor opens with on (row, column): the cell's text as the
// table shows it, trimmed (a name without its indentation, a stock cell with
// both of its lines). Empty for a row outside the trip.
QString cellEditorText(const TripEditTarget& target, int row, int column);

// The key filter of the editor on `column`: what the typed `key` puts into
// the text, or nothing when it is swallowed. `text` is what stays of the
// editor's text when the key is typed (the selection, which the key
// replaces, taken out). The name column takes every key. The others take
// digits; the other decimal mark becomes the locale's (`decimalSep`), which
// passes once; "/" passes once in the consumption column; "-" passes unless
// the text already begins with one.
std::optional<QChar> filterCellKey(int column, const QString& text, QChar key);

// Whether the filter of `column` refuses `key` because no number holds it
// (a letter, a sign other than the minus), not because of where it stands
// (a second decimal mark or minus): the user is told so, as the dialogs
// tell of a box's text that is no number.
bool refusedAsNoNumber(int column, QChar key);
// The dialogs' message for a text that is no number ("Die Eingabe „54a“
// ist keine Zahl. ..."), with Retry and Cancel; true for Retry.
bool askNotANumberRetry(const QString& text);

// The string the status bar's hint shows for a text that is no number.
constexpr int wrongInputHint = 3911;
// What the status bar says when a cell or row the route calculation holds
// is asked for: "Berechnung läuft...", the head of the running
// calculation's status text.
QString runHoldsCellHint();

// While a route calculation runs or waits, the trip it steps along keeps
// what the run reads and writes: the positions of its legs' ends, the
// rates, bunker and port fuel it counts with, and the distances and fuel
// figures it writes at each leg's end. True for such a column of the main
// trip while a run is on; the name, the speed and the time shift stay open,
// and the insert-from trip is never held.
bool cellHeldByRun(const TripEditTarget& target, int column);
// The same for a whole row (the waypoint dialog: position and kind): true
// for the main trip while a run is on.
bool rowHeldByRun(const TripEditTarget& target);

struct CellEditEnd {
    enum class Kind {
        NothingWritten,  // unchanged text, or a row that is no waypoint
        Written,         // the waypoint took the value
        WrongInput,      // not a number: the editor stays, the hint says "Falsche Eingabe"
        Retry,           // out of range, the user chose Retry: back into the editor
        Cancelled,       // out of range, the user chose Cancel: the editor closes
    };
    Kind kind = Kind::NothingWritten;
    // A position (longitude or latitude) changed: legs and marker follow.
    bool positionChanged = false;
};

// Ends the edit of (row, column) with the editor's `text`. `openingText` is
// the text the editor opened with: a text equal to it (blanks around it
// ignored, letter case counting) writes nothing, nor does a cell held by a
// run (cellHeldByRun: Cancelled). Out of range values ask the
// range message (Retry, Cancel) through the interaction service.
CellEditEnd endCellEdit(const TripEditTarget& target, int row, int column, const QString& text,
                        const QString& openingText);

// The range message: "Die Eingabe ist außerhalb des", a line break and the
// range text `rangeTextId`, title "Eingabe", Retry and Cancel. True for Retry.
bool askRangeRetry(int rangeTextId);

}  // namespace crv
