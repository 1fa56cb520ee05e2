// What the trip manager does to its trip's records when it shows them: the
// end marker it drops, the flags it clears at opening and closing, the blank
// row of an empty trip, marking stretches of rows, counting the marks and
// the column widths it stores back.
#pragma once

#include "core/module1.h"
#include "core/twips.h"
#include "tripmanager/trip_grid_model.h"

#include <QList>

namespace crv {

// The header and array of a trip manager's trip.
DocumentHeader& tripHeaderOf(TripGridRole role);
std::vector<TripWaypoint>& tripWaypointsOf(TripGridRole role);

// True when waypoint `count` is an end marker: its name starts with "ENDE"
// in any case, it is no destination point and lies at exactly 0/0. The
// marker is dropped by lowering the count; the record and the modified flag
// stay as they are. Returns whether it was dropped.
bool dropTrailingEndMarker(DocumentHeader& header, const std::vector<TripWaypoint>& waypoints);

// Prepares a trip for its trip manager: the end marker dropped, every mark
// and hidden flag cleared. An empty trip gets one blank record at index 1;
// the insert-from trip counts it as its one waypoint, the main trip stays at
// count 0.
void prepareTripForGrid(TripGridRole role);

// Clears the marks and hidden flags of waypoints 1 .. count.
void clearMarksAndHidden(const DocumentHeader& header, std::vector<TripWaypoint>& waypoints);

// Sets the mark of waypoints first .. last (either order, clamped to the
// trip) and answers the positions whose mark changed.
QList<int> setMarks(const DocumentHeader& header, std::vector<TripWaypoint>& waypoints, int first, int last,
                    bool marked);

// The marked waypoints among 1 .. count.
int countMarked(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints);

// A column width as it is stored: at most maxStoredColumnWidth, never below 0.
int16_t storedColumnWidth(int twips);

}  // namespace crv
