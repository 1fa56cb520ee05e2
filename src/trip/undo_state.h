// Which undo history the active window works with, and what the undo and
// redo buttons of the toolbar (and the edit menu's items, which copy them)
// show of it: enabled or not, and the tooltip naming the newest change.
#pragma once

#include "trip/snapshot_stack.h"
#include "trip/trip_undo.h"

#include <QString>
#include <cstdint>

namespace crv {

enum class UndoContext : uint8_t {
    None = 0,        // the active window has no undo
    Trip = 1,        // the map or a trip manager: the trip's history
    Timetable = 2,   // the timetable window or the fuel table: the snapshots
};

// From the active child window of the main window.
UndoContext getUndoContext();

struct UndoButtonState {
    bool enabled = false;
    QString tooltip;
    friend bool operator==(const UndoButtonState&, const UndoButtonState&) = default;
};

struct UndoButtons {
    UndoButtonState undo;   // toolbar button 26, the edit menu's undo item
    UndoButtonState redo;   // toolbar button 27, the edit menu's redo item
};

// The states for a context from the given histories.
UndoButtons undoButtons(UndoContext context, const TripUndoHistory& trip, const SnapshotStack& fpUndo,
                        const SnapshotStack& fpRedo);
// The same from the program's histories and the active window.
UndoButtons currentUndoButtons();

}  // namespace crv
