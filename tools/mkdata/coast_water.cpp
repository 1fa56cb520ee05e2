// Water and land near a point, from the shorelines: the nearest shore edge
// tells on which side of it the point lies, the polygon's level (land, lake,
// island in a lake, pond) what that side is.
#include "coast_water.h"

#include "coast_files.h"
#include "tiling.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
        openWaterShore_.push_back(poly.level == 1 || (poly.level == 2 && areaKm2(poly.ring) >= openLakeKm2));
    }
    shores_.finish();
}

bool CoastWater::nearestShore(LonLat p, double reachKm, Nearest& out) const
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
    out.polygon = found.line;
    return true;
}

bool CoastWater::nearestShoreAnywhere(LonLat p, double reachKm, Nearest& out) const
{
    bool found = nearestShore(p, reachKm, out);
    // Beyond the reach the search widens until a shore tells the side.
    for (double r = std::max(4 * reachKm, 1.0); !found && r < 2 * halfEarthKm; r *= 4)
        found = nearestShore(p, std::min(r, halfEarthKm), out);
    return found;
}

double CoastWater::kmToWater(LonLat p, double reachKm) const
{
    Nearest n;
    if (!nearestShoreAnywhere(p, reachKm, n))
        return std::numeric_limits<double>::infinity();
    if (n.onWater || n.km < 0.001)
        return 0;
    return n.km <= reachKm ? n.km : std::numeric_limits<double>::infinity();
}

bool CoastWater::lakeBySea(size_t lake, double reachKm, int depth) const
{
    // A river's estuary can be a chain of lakes, the last by the sea.
    constexpr int longestChain = 6;
    if (lakeBySea_.empty())
        lakeBySea_.assign(polygons_.size(), -1);
    if (lakeBySea_[lake] >= 0)
        return lakeBySea_[lake] == 1;
    lakeBySea_[lake] = 0;
    std::vector<SegmentGrid::Hit> hits;
    std::vector<size_t> nextLakes;
    for (const LonLat& q : polygons_[lake]->ring) {
        shores_.within(q, reachKm, hits);
        for (const SegmentGrid::Hit& h : hits) {
            if (openWaterShore_[h.line]) {
                lakeBySea_[lake] = 1;
                return true;
            }
            if (h.line != lake && polygons_[h.line]->level == 2)
                nextLakes.push_back(h.line);
        }
    }
    if (depth < longestChain)
        for (size_t other : nextLakes)
            if (lakeBySea_[other] < 0 && lakeBySea(other, reachKm, depth + 1)) {
                lakeBySea_[lake] = 1;
                return true;
            }
    return false;
}

bool CoastWater::byOpenWater(LonLat p, double reachKm) const
{
    // On the water far from a shore the nearest one tells which water.
    constexpr double wideWaterKm = 20;
    Nearest n;
    if (!nearestShore(p, std::max(reachKm, wideWaterKm), n) || (n.km > reachKm && !n.onWater))
        return false;
    if (openWaterShore_[n.polygon])
        return true;
    if (polygons_[n.polygon]->level != 2)
        return false;
    return lakeBySea(n.polygon, reachKm, 0);
}

bool CoastWater::sideOfShore(LonLat p, bool& onWater, double& shoreKm) const
{
    Nearest n;
    if (!nearestShoreAnywhere(p, 1, n))
        return false;
    onWater = n.onWater;
    shoreKm = n.km;
    return true;
}

}  // namespace mkdata
