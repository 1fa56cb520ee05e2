// Date-line crossings of a trip leg, found by a point-in-region test of every
// track point against the date-line polyline.
#include "core/date_line.h"

#include "core/great_circle.h"

#include <cmath>

namespace crv {

namespace {

// Longitude measured westwards from Greenwich, 0 up to 360: the date line lies
// near 180, the west side of the line (east longitudes) towards 360 and
// Greenwich at both ends of the range.
double westwardLongitude(double lonWest)
{
    double u = std::fmod(lonWest, 360.0);
    if (u < 0)
        u += 360.0;
    return u;
}

// The longitude of a track point jumps by more than half the circle only where
// the track crosses the Greenwich meridian (or steps over a pole).
bool crossesGreenwich(GeoPoint a, GeoPoint b)
{
    return std::fabs(westwardLongitude(a.lon) - westwardLongitude(b.lon)) > 180.0;
}

}  // namespace

const std::vector<GeoPoint>& activeDateLine()
{
    return dateLine.empty() ? defaultDateLine() : dateLine;
}

bool isWestOfDateLine(GeoPoint p, const std::vector<GeoPoint>& line)
{
    if (line.size() < 2 || !std::isfinite(p.lon) || !std::isfinite(p.lat))
        return false;
    // The region between the line and Greenwich on its east-longitude side:
    // the line's vertices, closed along u = 360 from the line's last latitude
    // end to its first. Crossing-number test with a ray towards growing u.
    std::vector<std::pair<double, double>> poly;
    poly.reserve(line.size() + 2);
    for (const GeoPoint& v : line)
        poly.emplace_back(westwardLongitude(v.lon), v.lat);
    const bool southwards = line.front().lat >= line.back().lat;
    poly.emplace_back(360.0, southwards ? -90.0 : 90.0);
    poly.emplace_back(360.0, southwards ? 90.0 : -90.0);

    const double px = westwardLongitude(p.lon);
    const double py = p.lat;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto [xi, yi] = poly[i];
        const auto [xj, yj] = poly[j];
        if ((yi > py) != (yj > py)) {
            const double xCross = xi + (py - yi) * (xj - xi) / (yj - yi);
            if (px < xCross)
                inside = !inside;
        }
    }
    return inside;
}

std::vector<DateLineCrossing> findDateLineCrossings(const std::vector<GeoPoint>& track,
                                                    const std::vector<GeoPoint>& line)
{
    std::vector<DateLineCrossing> crossings;
    if (track.empty())
        return crossings;
    bool previous = isWestOfDateLine(track[0], line);
    for (size_t i = 1; i < track.size(); ++i) {
        const bool side = isWestOfDateLine(track[i], line);
        // Passing Greenwich changes the side of the region test without
        // crossing the date line.
        if (side != previous && !crossesGreenwich(track[i - 1], track[i]))
            crossings.push_back({static_cast<int>(i) + 1, previous ? +1 : -1});
        previous = side;
    }
    return crossings;
}

bool getDatOver(int pos)
{
    if (pos >= tripHeader.count || pos < 1)
        return false;
    const size_t slot = static_cast<size_t>(pos) + 1;
    if (slot >= tripLegs.size())
        return true;
    const PointList& leg = tripLegs[slot];
    if (leg.count < 0 || static_cast<size_t>(leg.count) >= leg.points.size())
        return true;
    for (int32_t i = 1; i <= leg.count; ++i) {
        const float lon = leg.points[static_cast<size_t>(i)].lon;
        if (lon > 160.0f || lon < -160.0f)
            return true;
    }
    return false;
}

void getDatOverInSM(int pos)
{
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
    const std::vector<GeoPoint> track(trackPoints.begin() + 1, trackPoints.begin() + 1 + trackPointCount);
    const std::vector<DateLineCrossing> found = findDateLineCrossings(track, activeDateLine());
    if (found.empty()) {
        trackPointCount = -1;  // trackPoints keep the leg's track
        return;
    }
    trackPoints.assign(found.size(), GeoPoint{});
    for (size_t i = 0; i < found.size(); ++i)
        trackPoints[i] = {static_cast<float>(found[i].position), static_cast<float>(found[i].direction)};
    trackPointCount = static_cast<int16_t>(found.size() - 1);
}

}  // namespace crv
