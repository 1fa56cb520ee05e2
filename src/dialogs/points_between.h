// Several waypoints between two waypoints, without widgets: the stretch from
// the current waypoint to the next (or previous) destination point or
// neighbour, its division by a step or a count, and the new waypoints put
// along the legs' great circles and inserted as one undoable step.
#pragma once

#include "core/module1.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace crv {

// The stretch's ends around the current waypoint; -1 where there is none.
struct StretchBounds {
    int prev = -1;
    int next = -1;
    bool none() const { return prev < 0 && next < 0; }
};
// toDestination: the nearest waypoints of kind 1 before and after `current`;
// otherwise the neighbours.
StretchBounds findStretchBounds(int current, bool toDestination, const DocumentHeader& header,
                                const std::vector<TripWaypoint>& waypoints);

// The stretch's length in sm: the legs (i-1, i) for i = from+1 .. to, summed
// as the program measures them.
float stretchDistance(int from, int to, const std::vector<TripWaypoint>& waypoints);

// A division box's text as a 16-bit integer; nullopt for anything else.
std::optional<int> readDivisionBox(const QString& text);

// The result of a division: whether OK may run and the other box's number.
struct Division {
    bool ok = false;
    int step = 0;    // sm
    int count = 0;   // steps
};
// By step: a step above 0 and below the distance, giving fewer than 99 steps.
Division divideByStep(int step, float distance);
// By count: 1 to 98 steps whose step, distance / (count + 1) rounded down,
// is at least 1 sm.
Division divideByCount(int count, float distance);

// The largest number of waypoints after the stretch's first one.
constexpr int maxStretchWaypoints = 300;

// The block that replaces the stretch's waypoints after F: for each leg its
// new waypoints, then a copy of the leg's end.
struct StretchBlock {
    std::vector<TripWaypoint> records;
    std::vector<int> copiedPositions;   // positions of the copied waypoints
    int newPoints = 0;
};
// New waypoints at j x step sm (j = 1, 2, ...) from F along the stretch F..L,
// each on its leg's great circle, none on a waypoint or closer to one than
// waypointClearance; at most maxPoints of them when that is above 0 (the
// division by a count). Named and kinded as auxiliary (kind 2) or sea
// (kind 0) waypoints, the sea ones next to a fairway waypoint becoming
// fairway waypoints.
StretchBlock buildStretchBlock(int first, int last, double step, bool auxiliary,
                               const std::vector<TripWaypoint>& waypoints, int maxPoints = 0);

// How close (sm) a new point may come to a waypoint of the stretch: a
// hundredth of a sea mile, well above what a stored position can tell
// apart, far below the smallest step of 1 sm.
constexpr double waypointClearance = 0.01;

// What the insertion asks of the windows around it.
struct PointsBetweenHooks {
    // Ends a waypoint drag on the map.
    std::function<void()> endMapDrag;
};
PointsBetweenHooks& pointsBetweenHooks();

enum class PointsBetweenResult { Inserted, NothingToInsert, Refused };

// Replaces the waypoints first+1 .. last of the current trip by the block
// (one undo entry that lists the new waypoints only). The clipboard and the
// busy state are put back, selection(1) is `current` alone. Refused, with a
// message and the trip unchanged, for a stretch of more than 300 waypoints
// or a trip that would exceed its waypoint limit. maxPoints as for
// buildStretchBlock.
PointsBetweenResult insertPointsAlongStretch(int current, int first, int last, int step, bool auxiliary,
                                             int maxPoints = 0);

}  // namespace crv
