// Where the trip manager's edits of the main trip hand their undo entries:
// the action and the waypoint indices it concerns, each followed by ";"
// ("4;5;"), or "SEL" for every marked waypoint. The recorder reads the main
// trip at the moment of the call, so an edit calls it before the change
// (change, cut, delete) or after it (paste), as the action needs. The frame
// plugs the trip's undo history in here (codes as its UndoAction); with
// nothing plugged in, nothing is recorded.
#pragma once

#include <QString>
#include <functional>

namespace crv {

enum class TripUndoAction : int { Change = 1, Cut = 2, Delete = 3, Insert = 4 };

using TripUndoRecorder = std::function<void(TripUndoAction action, const QString& waypoints)>;

// Plugs a recorder in (an empty function unplugs it) and returns the one
// that was plugged in before.
TripUndoRecorder plugTripUndoRecorder(TripUndoRecorder recorder);

// Hands one entry to the plugged-in recorder.
void recordTripUndo(TripUndoAction action, const QString& waypoints);

// "3;4;5;" for 3 .. 5; "" when last < first.
QString undoIndexRange(int first, int last);

}  // namespace crv
