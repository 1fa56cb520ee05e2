// What an insertion that follows the pointer found of the trip: the marks of
// its waypoints and its current waypoint, so that the insertion taken back
// leaves them as the user left them.
#pragma once

#include <vector>

namespace crv {

struct InsertionFound {
    std::vector<bool> marks;   // waypoints 1 .. count, as the insertion found them
    int current = 0;           // the waypoint the copy was made of
};

// The one record, emptied by the program-wide reset.
InsertionFound& insertionFound();

}  // namespace crv
