// Editing the waypoints the user has in hand together: which waypoints they
// are (the marked rows of the trip manager, or the map's selection), the
// information text the waypoint dialog shows over them, the request that
// opens it in its several-waypoint mode, and writing the values the user
// entered into every one of them as one undoable change.
#pragma once

#include "core/module1.h"

#include <QString>
#include <functional>
#include <vector>

namespace crv {

// The marked waypoints of the current trip in trip order; without a mark
// the waypoint `currentRow` alone (none when it lies outside the trip).
std::vector<int> markedWaypointList(int currentRow);
// The entries of the map's selection in their order, each waypoint once,
// entries outside the trip passed over.
std::vector<int> selectedWaypointList();

// "Sie haben folgende Wegpunkte selektiert: ", the numbers joined by ", "
// (cut after 50 characters with "..."), and the note that the changes apply
// to all of them.
QString severalWaypointsInfo(const std::vector<int>& list);

// The waypoint dialog's mode for several waypoints, and the values that
// stand for a field left empty.
constexpr int severalWaypointsMode = 100;
constexpr int kindCancelled = -10;
constexpr int kindNotChosen = -1;
constexpr float positionNotEntered = -999;
constexpr float valueNotEntered = -10;

// The record the dialog opens on: the mode, the information text as its
// name, and every field "not entered".
TripWaypoint severalWaypointsRequest(const std::vector<int>& list);

// Writes what the user entered in `answer` into waypoints `list` of the
// current trip: the kind chosen, a name, longitude, latitude, speed, the
// consumption's first part and the time shift; empty fields leave each
// waypoint's own value, and so does a value outside its range.
void writeSeveralWaypointValues(const TripWaypoint& answer, const std::vector<int>& list);

// Opens `dialog` on the request for waypoints `list`; after OK records one
// change entry with the waypoints as they were, writes the values and marks
// the trip modified. False (nothing changed, nothing recorded) on Cancel.
bool editSeveralWaypoints(const std::vector<int>& list, const std::function<bool(TripWaypoint&)>& dialog);

}  // namespace crv
