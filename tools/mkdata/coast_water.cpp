// Water and land near a point, from the shorelines: the nearest shore edge
// tells on which side of it the point lies, the polygon's level (land, lake,
// island in a lake, pond) what that side is.
#include "coast_water.h"

#include "coast_files.h"
#include "tiling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace mkdata {

namespace {

// Half the earth's circumference: no shore lies farther from any point that has one.
constexpr double halfEarthKm = 20016;

double shoreCross(LocalXy a, LocalXy b) { return a.x * b.y - a.y * b.x; }
LocalXy shoreMinus(LocalXy a, LocalXy b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

CoastWater::CoastWater(const std::vector<ShorePolygon>& polygons)
{
    for (const ShorePolygon& poly : polygons) {
        if (poly.ring.size() < 3 || !onFlatMap(poly))
            continue;
        shores_.addLine(poly.ring, true);
        polygons_.push_back(&poly);
        counterClockwise_.push_back(ringArea(poly.ring) > 0);
    }
    shores_.finish();
}

bool CoastWater::nearestShore(LonLat p, double reachKm, NearestShore& out) const
{
    SegmentGrid::Hit found;
    if (!shores_.nearest(p, reachKm, found))
        return false;
    auto local = [&](const LonLat& q) { return localKm(p, q); };

    // The side of the shore the point lies on, toward the polygon's inside
    // or away from it; at a corner of the ring by both edges that meet there.
    const ShorePolygon& poly = *polygons_[found.line];
    const auto& ring = poly.ring;
    const size_t n = ring.size();
    const double sign = counterClockwise_[found.line] ? 1.0 : -1.0;
    const LocalXy origin{0, 0};
    auto leftOf = [&](LocalXy a, LocalXy b) { return sign * shoreCross(shoreMinus(b, a), shoreMinus(origin, a)) > 0; };
    const LocalXy a = local(ring[found.index]), b = local(ring[(found.index + 1) % n]);
    bool inside;
    if (found.t > 0 && found.t < 1) {
        inside = leftOf(a, b);
    } else {
        // The corner and its neighbours that are distinct points.
        const size_t v = found.t <= 0 ? found.index : (found.index + 1) % n;
        const LocalXy corner = local(ring[v]);
        LocalXy before = corner, after = corner;
        for (size_t s = 1; s < n && before.x == corner.x && before.y == corner.y; ++s)
            before = local(ring[(v + n - s) % n]);
        for (size_t s = 1; s < n && after.x == corner.x && after.y == corner.y; ++s)
            after = local(ring[(v + s) % n]);
        const bool convex = sign * shoreCross(shoreMinus(corner, before), shoreMinus(after, corner)) > 0;
        inside = convex ? leftOf(before, corner) && leftOf(corner, after)
                        : leftOf(before, corner) || leftOf(corner, after);
    }
    // Land at odd depths: 1 land, 2 lake, 3 island in a lake, 4 pond.
    const int depth = inside ? poly.level : poly.level - 1;
    out.km = found.km;
    out.onWater = depth % 2 == 0;
    out.shore = found.line;
    return true;
}

bool CoastWater::nearestShoreAnywhere(LonLat p, double reachKm, NearestShore& out) const
{
    bool found = nearestShore(p, reachKm, out);
    // Beyond the reach the search widens until a shore tells the side.
    for (double r = std::max(4 * reachKm, 1.0); !found && r < 2 * halfEarthKm; r *= 4)
        found = nearestShore(p, std::min(r, halfEarthKm), out);
    return found;
}

double CoastWater::kmToWater(LonLat p, double reachKm) const
{
    NearestShore n;
    if (!nearestShoreAnywhere(p, reachKm, n))
        return std::numeric_limits<double>::infinity();
    if (n.onWater || n.km < 0.001)
        return 0;
    return n.km <= reachKm ? n.km : std::numeric_limits<double>::infinity();
}

std::optional<CoastWater::ShorePoint> CoastWater::nearestShorePoint(LonLat p, double reachKm) const
{
    SegmentGrid::Hit h;
    if (!shores_.nearest(p, reachKm, h))
        return std::nullopt;
    const auto& ring = polygons_[h.line]->ring;
    const LonLat a = ring[h.index], b = ring[(h.index + 1) % ring.size()];
    const double dLon = std::remainder(b.lon - a.lon, 360.0);
    return ShorePoint{{std::remainder(a.lon + dLon * h.t, 360.0), a.lat + (b.lat - a.lat) * h.t}, h.km};
}

bool CoastWater::sideOfShore(LonLat p, bool& onWater, double& shoreKm) const
{
    NearestShore n;
    if (!nearestShoreAnywhere(p, 1, n))
        return false;
    onWater = n.onWater;
    shoreKm = n.km;
    return true;
}

}  // namespace mkdata
