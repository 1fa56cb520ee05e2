// Water and land near a point, from the shorelines: the nearest shore edge
// tells on which side of it the point lies, the polygon's level (land, lake,
// island in a lake, pond) what that side is.
#include "coast_water.h"

#include "coast_files.h"
#include "river_lines.h"
#include "tiling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace mkdata {

namespace {

// Half the earth's circumference: no shore lies farther from any point that has one.
constexpr double halfEarthKm = 20016;
// On the water far from a shore the nearest one within this tells which water.
constexpr double wideWaterKm = 20;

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

void CoastWater::reachAlong(const RiverLines& lines)
{
    lines_ = &lines;
    openWaterShore_.clear();
    lineReached_.clear();
}

void CoastWater::floodFromTheSea() const
{
    // One water per set: the shores by their grid numbers, then the lines,
    // then the sea, which every land's shore borders.
    const size_t shoreCount = polygons_.size();
    const size_t lineCount = lines_ ? lines_->lineCount() : 0;
    const size_t sea = shoreCount + lineCount;
    std::vector<size_t> parent(sea + 1);
    std::iota(parent.begin(), parent.end(), size_t(0));
    auto root = [&](size_t x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    };
    auto join = [&](size_t a, size_t b) {
        a = root(a);
        b = root(b);
        if (a != b)
            parent[std::max(a, b)] = std::min(a, b);
    };
    // The water on a shore's side: the sea by a land's shore, a lake by its own.
    auto waterOf = [&](size_t shore) -> std::optional<size_t> {
        const int level = polygons_[shore]->level;
        return level == 1 ? std::optional(sea) : level == 2 ? std::optional(shore) : std::nullopt;
    };

    std::vector<SegmentGrid::Hit> hits;
    for (size_t s = 0; s < shoreCount; ++s) {
        if (polygons_[s]->level == 1) {
            join(s, sea);
            continue;
        }
        if (polygons_[s]->level != 2)
            continue;
        // A lake whose shore comes within the reach of the sea's or of
        // another lake's is one water with it.
        for (const LonLat& q : polygons_[s]->ring) {
            shores_.within(q, riverReachKm, hits);
            for (const SegmentGrid::Hit& h : hits)
                if (h.line != s)
                    if (const auto w = waterOf(h.line))
                        join(s, *w);
        }
    }
    std::vector<uint32_t> near;
    for (size_t l = 0; l < lineCount; ++l) {
        const auto& points = lines_->line(l);
        // Joined at an end to the lines within the reach.
        for (const LonLat& end : {points.front(), points.back()}) {
            lines_->linesWithin(end, riverReachKm, near);
            for (uint32_t other : near)
                join(shoreCount + l, shoreCount + other);
        }
        // By the water of the shores within the reach of a point, or on a
        // water wider than that.
        for (const LonLat& q : points) {
            shores_.within(q, riverReachKm, hits);
            for (const SegmentGrid::Hit& h : hits)
                if (const auto w = waterOf(h.line))
                    join(shoreCount + l, *w);
            Nearest n;
            if (hits.empty() && nearestShore(q, wideWaterKm, n) && n.onWater)
                if (const auto w = waterOf(n.polygon))
                    join(shoreCount + l, *w);
        }
    }
    const size_t seaRoot = root(sea);
    openWaterShore_.assign(shoreCount, false);
    for (size_t s = 0; s < shoreCount; ++s)
        openWaterShore_[s] = polygons_[s]->level <= 2 && root(s) == seaRoot;
    lineReached_.assign(lineCount, false);
    for (size_t l = 0; l < lineCount; ++l)
        lineReached_[l] = root(shoreCount + l) == seaRoot;
}

bool CoastWater::byOpenWater(LonLat p, double reachKm) const
{
    if (openWaterShore_.empty())
        floodFromTheSea();
    Nearest n;
    if (!nearestShore(p, std::max(reachKm, wideWaterKm), n) || (n.km > reachKm && !n.onWater))
        return false;
    return openWaterShore_[n.polygon];
}

bool CoastWater::reachedFromTheSea(LonLat p, double reachKm) const
{
    if (openWaterShore_.empty())
        floodFromTheSea();
    std::vector<SegmentGrid::Hit> hits;
    shores_.within(p, reachKm, hits);
    if (std::any_of(hits.begin(), hits.end(), [&](const SegmentGrid::Hit& h) { return openWaterShore_[h.line]; }))
        return true;
    // On open water farther from its shore, an offshore terminal far out at sea.
    Nearest n;
    if (nearestShoreAnywhere(p, reachKm, n) && n.onWater && openWaterShore_[n.polygon])
        return true;
    if (!lines_)
        return false;
    std::vector<uint32_t> near;
    lines_->linesWithin(p, riverReachKm, near);
    return std::any_of(near.begin(), near.end(), [&](uint32_t l) { return lineReached_[l]; });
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
    Nearest n;
    if (!nearestShoreAnywhere(p, 1, n))
        return false;
    onWater = n.onWater;
    shoreKm = n.km;
    return true;
}

}  // namespace mkdata
