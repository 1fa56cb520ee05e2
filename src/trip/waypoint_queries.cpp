/*
 * Linear searches over the shared trip and selection arrays, whose entries count from 1, so index
 * 0 can stand for no match.
 */
#include "trip/waypoint_queries.h"

#include "core/module1.h"

#include <algorithm>

namespace crv {

namespace {
int firstOfKind(int kind)
{
    // A count beyond the array is cut: count 5 with 4 records searches 1 to 3.
    const int n = std::min<int>(tripHeader.count, int(tripWaypoints.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (tripWaypoints[size_t(i)].kind == kind)
            return i;
    return 0;
}
}  // namespace

int getWarnP() { return firstOfKind(WarningPoint); }
int getDeadP() { return firstOfKind(DeadPoint); }

bool abfWaypSel(int i)
{
    const int last = std::min<int>(selectionCount, int(selection.size()) - 1);
    for (int k = 1; k <= last; ++k)
        if (selection[size_t(k)] == i)
            return true;
    return false;
}

}  // namespace crv
