// Runs the trip manager's delete, cut, copy, paste and reverse in a window:
// the command on the window's trip, then the table, the current row, the
// marker, the status panels, the edit buttons and the map brought up to
// date. Every way out leaves the window's busy flag cleared.
#pragma once

#include "tripmanager/trip_grid_model.h"

#include <QList>
#include <functional>

namespace crv {

// What the commands ask of the window they run in. Unset functions do nothing.
struct TripEditWindow {
    TripGridModel* model = nullptr;
    // The current row (1-based waypoint index; 0 without one).
    std::function<int()> currentRow;
    // Makes `row` current (clamped into the table), scrolls it into view and
    // places the map marker when it moved to another row; `forceMarker`
    // places it on that row in any case.
    std::function<void(int row, bool forceMarker)> makeCurrent;
    // The marker's row is forgotten, so that the next placement puts it anew.
    std::function<void()> forgetMarkerRow;
    // The map marker hidden: the trip has no waypoint left.
    std::function<void()> hideMarker;
    std::function<void(bool busy)> setGridBusy;
    // Status panels (marks, clipboard, count).
    std::function<void()> refreshStatus;
    // The whole table drawn anew (widths stored first).
    std::function<void()> redrawAll;
    // The legs and the map drawn anew after a change of order in the main trip.
    std::function<void()> redrawMap;
    // The map's waypoint circles drawn with the current marks (main trip).
    std::function<void()> redrawMapMarks;
    // Toolbar buttons on or off (by their numbers).
    std::function<void(const QList<int>& buttons, bool on)> enableButtons;
    // The edit menu's item "Wegpunkte einfügen" on or off.
    std::function<void(bool on)> enableInsertItem;
};

enum class TripEditCommand { Delete, Cut, Copy, Paste, Reverse };

// Runs one command in `window`. A failure (running out of memory) is
// reported with the command's name; trip and clipboard then stay as they were.
void runTripEditCommand(TripEditWindow& window, TripEditCommand command);

}  // namespace crv
