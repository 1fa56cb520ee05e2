// The trip manager's work on its trip's records.
#include "tripmanager/trip_grid_rows.h"

#include <algorithm>

namespace crv {

namespace {

// The last index of 1 .. count that the array holds.
int lastStored(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints)
{
    // Record 0 is no waypoint, so 4 records reach position 3 at most, even with a count of 5. An
    // empty array gives -1, and loops starting at 1 then do nothing.
    return std::min<int>(header.count, int(waypoints.size()) - 1);
}

}  // namespace

DocumentHeader& tripHeaderOf(TripGridRole role)
{
    return role == TripGridRole::MainTrip ? tripHeader : insertTripHeader;
}

std::vector<TripWaypoint>& tripWaypointsOf(TripGridRole role)
{
    return role == TripGridRole::MainTrip ? tripWaypoints : insertTripWaypoints;
}

bool dropTrailingEndMarker(DocumentHeader& header, const std::vector<TripWaypoint>& waypoints)
{
    const int n = header.count;
    // The last waypoint lies at index `count` itself, so the array must hold one record more than
    // the count.
    if (n < 1 || size_t(n) >= waypoints.size())
        return false;
    const TripWaypoint& w = waypoints[size_t(n)];
    if (w.name.left(4).compare(QLatin1String("ENDE"), Qt::CaseInsensitive) != 0 || w.kind == DestinationPoint
        || w.lon != 0 || w.lat != 0)
        return false;
    header.count = int16_t(n - 1);
    return true;
}

void clearMarksAndHidden(const DocumentHeader& header, std::vector<TripWaypoint>& waypoints)
{
    const int last = lastStored(header, waypoints);
    for (int i = 1; i <= last; ++i) {
        waypoints[size_t(i)].selected = false;
        waypoints[size_t(i)].hidden = false;
    }
}

void prepareTripForGrid(TripGridRole role)
{
    DocumentHeader& header = tripHeaderOf(role);
    std::vector<TripWaypoint>& waypoints = tripWaypointsOf(role);
    // This has to come first: a trip holding nothing but the marker falls to count 0 here and must
    // then take the empty branch below.
    dropTrailingEndMarker(header, waypoints);
    if (header.count <= 0) {
        // Two records are the least that give position 1 a place, as index 0 is not shown.
        // Whatever the array held before is discarded.
        waypoints.assign(2, TripWaypoint{});
        waypoints[1].number = 1;
        if (role == TripGridRole::InsertFromTrip && header.count == 0)
            header.count = 1;
        return;
    }
    clearMarksAndHidden(header, waypoints);
}

QList<int> setMarks(const DocumentHeader& header, std::vector<TripWaypoint>& waypoints, int first, int last,
                    bool marked)
{
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 1);
    last = std::min(last, lastStored(header, waypoints));
    QList<int> changed;
    for (int i = first; i <= last; ++i) {
        TripWaypoint& w = waypoints[size_t(i)];
        // Rows already in the wanted state are left out. Marking 2..5 with 3 marked before answers
        // 2, 4 and 5, which TripGridModel::rowsChanged() announces as 2..2 and 4..5.
        if (w.selected != marked) {
            w.selected = marked;
            changed.append(i);
        }
    }
    return changed;
}

int countMarked(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints)
{
    const int last = lastStored(header, waypoints);
    int n = 0;
    for (int i = 1; i <= last; ++i)
        n += waypoints[size_t(i)].selected ? 1 : 0;
    return n;
}

// The clamp comes before the narrowing, since a direct cast would wrap 70000 to 4464.
int16_t storedColumnWidth(int twips) { return int16_t(std::clamp(twips, 0, maxStoredColumnWidth)); }

}  // namespace crv
