// The trip's size limit, one rule for every path that inserts waypoints
// (paste, insert from a file or the database, insert by click): an insertion
// of k waypoints into a trip of `count` is refused, the trip left as it is and
// the waypoint limit message shown, when count + k would exceed the limit.
#pragma once

#include <cstdint>

namespace crv {

// True when a trip of `count` waypoints (a count below 0, no trip, counts as
// 0) can take `k` more without exceeding maxTripWaypoints. Summed in 64 bits,
// so no count or k wraps; a negative k never fits.
bool waypointInsertionFits(int64_t count, int64_t k);

// The message box that an insertion would exceed the limit (one button "OK",
// title "Einfügen"), through the user-interaction service.
void showWaypointLimitMessage();

// waypointInsertionFits, showing the limit message when the insertion does
// not fit. Callers stop with the trip unchanged on false.
bool admitWaypointInsertion(int64_t count, int64_t k);

// Before an insertion that builds its own records (a place, a click on the
// map): no trip or an empty one becomes an open, empty trip (six empty
// records, current waypoint 0), and the selection counts at least one
// waypoint.
void prepareTripForInsertion();

}  // namespace crv
