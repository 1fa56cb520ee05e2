// Date-line crossings of a trip leg, found by a point-in-region test of every
// track point against the date-line polyline.
#include "core/geo/date_line.h"

#include <algorithm>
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
// the track crosses the Greenwich meridian (or passes a pole).
bool crossesGreenwich(GeoPoint a, GeoPoint b)
{
    return std::fabs(westwardLongitude(a.lon) - westwardLongitude(b.lon)) > 180.0;
}

}  // namespace

// The west side of the line is the region between the line and Greenwich on
// its east-longitude side, in the plane of westward longitude and latitude.
// It is closed along u = 360 from the line's last latitude end to its first.
DateLineRegion::DateLineRegion(const std::vector<GeoPoint>& line)
{
    if (line.size() < 2)
        return;
    poly_.reserve(line.size() + 2);
    for (const GeoPoint& v : line)
        poly_.push_back({westwardLongitude(v.lon), v.lat});
    const bool southwards = line.front().lat >= line.back().lat;
    poly_.push_back({360.0, southwards ? -90.0 : 90.0});
    poly_.push_back({360.0, southwards ? 90.0 : -90.0});
    edgeBoxes_.reserve(poly_.size());
    for (size_t i = 0, j = poly_.size() - 1; i < poly_.size(); j = i++) {
        const Vertex a = poly_[i], b = poly_[j];
        edgeBoxes_.push_back({std::min(a.u, b.u), std::max(a.u, b.u), std::min(a.lat, b.lat), std::max(a.lat, b.lat)});
    }
}

// Crossing-number test with a ray towards growing u.
bool DateLineRegion::isWest(GeoPoint p) const
{
    if (poly_.empty() || !std::isfinite(p.lon) || !std::isfinite(p.lat))
        return false;
    const double px = westwardLongitude(p.lon);
    const double py = p.lat;
    bool inside = false;
    for (size_t i = 0, j = poly_.size() - 1; i < poly_.size(); j = i++) {
        const Vertex a = poly_[i];
        const Vertex b = poly_[j];
        if ((a.lat > py) != (b.lat > py)) {
            const double uCross = a.u + (py - a.lat) * (b.u - a.u) / (b.lat - a.lat);
            if (px < uCross)
                inside = !inside;
        }
    }
    return inside;
}

std::vector<DateLineCrossing> DateLineRegion::crossings(const std::vector<GeoPoint>& track) const
{
    std::vector<DateLineCrossing> found;
    // A pole lies on every meridian and so on neither side of the line: the
    // side is settled by the track points off the poles.
    const auto atPole = [](GeoPoint p) { return std::fabs(p.lat) >= 90.0f; };
    bool started = false;
    bool previous = false;
    GeoPoint previousPoint;
    for (size_t i = 0; i < track.size(); ++i) {
        if (atPole(track[i]))
            continue;
        const bool side = isWest(track[i]);
        // Passing Greenwich changes the side of the region test without
        // crossing the date line.
        if (started && side != previous && !crossesGreenwich(previousPoint, track[i]))
            found.push_back({static_cast<int>(i) + 1, previous ? +1 : -1});
        started = true;
        previous = side;
        previousPoint = track[i];
    }
    return found;
}

bool DateLineRegion::mayCross(GeoPoint a, GeoPoint b, double reach) const
{
    if (poly_.empty())
        return false;
    if (!std::isfinite(a.lon) || !std::isfinite(a.lat) || !std::isfinite(b.lon) || !std::isfinite(b.lat) ||
        !std::isfinite(reach))
        return true;
    // Room for the rounding of the track's points.
    constexpr double margin = 0.01;
    const double ua = westwardLongitude(a.lon);
    const double delta = std::remainder(westwardLongitude(b.lon) - ua, 360.0);
    const double uLo = std::min(ua, ua + delta) - margin, uHi = std::max(ua, ua + delta) + margin;
    const double latLo = std::min(a.lat, b.lat) - std::fabs(reach) - margin;
    const double latHi = std::max(a.lat, b.lat) + std::fabs(reach) + margin;
    // Near a pole or half round the world the longitudes go every way; past
    // Greenwich the plane's u wraps: the whole test settles those.
    if (std::fabs(delta) >= 179.0 || latLo <= -89.0 || latHi >= 89.0 || uLo < 0 || uHi > 360)
        return true;
    for (const Box& e : edgeBoxes_)
        if (e.uLo <= uHi && uLo <= e.uHi && e.latLo <= latHi && latLo <= e.latHi)
            return true;
    return false;
}

bool isWestOfDateLine(GeoPoint p, const std::vector<GeoPoint>& line)
{
    return DateLineRegion(line).isWest(p);
}

std::vector<DateLineCrossing> findDateLineCrossings(const std::vector<GeoPoint>& track,
                                                    const std::vector<GeoPoint>& line)
{
    return DateLineRegion(line).crossings(track);
}

bool comesNearDateLine(const PointList& leg)
{
    if (leg.count < 0 || static_cast<size_t>(leg.count) >= leg.points.size())
        return true;
    for (int32_t i = 1; i <= leg.count; ++i) {
        const float lon = leg.points[static_cast<size_t>(i)].lon;
        if (lon > 160.0f || lon < -160.0f)
            return true;
    }
    return false;
}

}  // namespace crv
