// The shared module's geometry commands.
#include "core/shared_geometry.h"

#include <algorithm>
#include <cmath>

namespace crv {

// The track's points are copied from index 1 on, so entry 0 stays zero and trackPointCount is both
// the number of points and the last index.
void getWay(float l1, float b1, float l2, float b2, float dsm)
{
    const Track track = computeTrack(l1, b1, l2, b2, dsm);
    const int count = static_cast<int>(track.points.size());
    size_t size = 11;
    // Room for the kept points plus some spare: 120 steps with every 30th kept would give 4 + 5,
    // plus one for entry 0, so 10 entries.
    if (track.steps > 0)
        size = static_cast<size_t>(std::lround(double(track.steps) / keepEveryStep(dsm) + 5.0)) + 1;
    // The estimate may fall short of the real number of points; without this the copy below could
    // run past the end.
    size = std::max(size, static_cast<size_t>(count) + 1);

    trackPoints.assign(size, GeoPoint{});
    std::copy(track.points.begin(), track.points.end(), trackPoints.begin() + 1);
    trackPointCount = static_cast<int16_t>(count);
}

const std::vector<GeoPoint>& activeDateLine()
{
    return dateLine.empty() ? defaultDateLine() : dateLine;
}

bool getDatOver(int pos)
{
    // The last waypoint starts no leg: with five waypoints, positions 1 to 4 are valid.
    if (pos >= tripHeader.count || pos < 1)
        return false;
    const size_t slot = static_cast<size_t>(pos) + 1;
    if (slot >= tripLegs.size())
        return true;
    return comesNearDateLine(tripLegs[slot]);
}

void getDatOverInSM(int pos)
{
    // Set before any return, so that a missing leg already reads as no crossings.
    trackPointCount = -1;
    const bool legExists = pos >= 1 && pos < tripHeader.count
                           && static_cast<size_t>(pos) + 1 < tripWaypoints.size();
    if (!legExists) {
        trackPoints.clear();
        return;
    }
    const TripWaypoint& from = tripWaypoints[static_cast<size_t>(pos)];
    const TripWaypoint& to = tripWaypoints[static_cast<size_t>(pos) + 1];
    getWay(from.lon, from.lat, to.lon, to.lat, everyArcMinute);
    // A copy is needed because trackPoints is overwritten with the crossings below. It drops the
    // unused entry 0.
    const std::vector<GeoPoint> track(trackPoints.begin() + 1, trackPoints.begin() + 1 + trackPointCount);
    const std::vector<DateLineCrossing> found = findDateLineCrossings(track, activeDateLine());
    if (found.empty()) {
        trackPointCount = -1;  // trackPoints keep the leg's track
        return;
    }
    trackPoints.assign(found.size(), GeoPoint{});
    for (size_t i = 0; i < found.size(); ++i)
        trackPoints[i] = {static_cast<float>(found[i].position), static_cast<float>(found[i].direction)};
    // From here the entries count from 0, unlike after getWay(): two crossings fill entries 0 and
    // 1 and give a count of 1.
    trackPointCount = static_cast<int16_t>(found.size() - 1);
}

}  // namespace crv
