// The flood from the sea over the coast data's water and the drawn lines.
#include "sea_reach.h"

#include "segment_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mkdata {

namespace {

// On the water far from a shore the nearest one within this tells which water.
constexpr double reachWideWaterKm = 20;

}  // namespace

SeaReach::SeaReach(const CoastWater& coast, const RiverLines& lines)
    : coast_(coast), lines_(lines)
{
    // One water per set: the shores by their numbers, then the lines, then
    // the sea, which every land's shore borders.
    const size_t shoreCount = coast.shoreCount();
    const size_t lineCount = lines.lineCount();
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
        const int level = coast.shoreLevel(shore);
        return level == 1 ? std::optional(sea) : level == 2 ? std::optional(shore) : std::nullopt;
    };

    std::vector<SegmentGrid::Hit> hits;
    for (size_t s = 0; s < shoreCount; ++s) {
        if (coast.shoreLevel(s) == 1) {
            join(s, sea);
            continue;
        }
        if (coast.shoreLevel(s) != 2)
            continue;
        // A lake whose shore comes within the reach of the sea's or of
        // another lake's is one water with it.
        for (const LonLat& q : coast.shoreRing(s)) {
            coast.shoresWithin(q, riverReachKm, hits);
            for (const SegmentGrid::Hit& h : hits)
                if (h.line != s)
                    if (const auto w = waterOf(h.line))
                        join(s, *w);
        }
    }
    std::vector<uint32_t> near;
    for (size_t l = 0; l < lineCount; ++l) {
        const auto& points = lines.line(l);
        // Joined at an end to the lines within the reach.
        for (const LonLat& end : {points.front(), points.back()}) {
            lines.linesWithin(end, riverReachKm, near);
            for (uint32_t other : near)
                join(shoreCount + l, shoreCount + other);
        }
        // By the water of the shores within the reach of a point, or on a
        // water wider than that.
        for (const LonLat& q : points) {
            coast.shoresWithin(q, riverReachKm, hits);
            for (const SegmentGrid::Hit& h : hits)
                if (const auto w = waterOf(h.line))
                    join(shoreCount + l, *w);
            CoastWater::NearestShore n;
            if (hits.empty() && coast.nearestShore(q, reachWideWaterKm, n) && n.onWater)
                if (const auto w = waterOf(n.shore))
                    join(shoreCount + l, *w);
        }
    }
    const size_t seaRoot = root(sea);
    openWaterShore_.assign(shoreCount, false);
    for (size_t s = 0; s < shoreCount; ++s)
        openWaterShore_[s] = coast.shoreLevel(s) <= 2 && root(s) == seaRoot;
    lineReached_.assign(lineCount, false);
    for (size_t l = 0; l < lineCount; ++l)
        lineReached_[l] = root(shoreCount + l) == seaRoot;
}

bool SeaReach::byOpenWater(LonLat p, double reachKm) const
{
    CoastWater::NearestShore n;
    if (!coast_.nearestShore(p, std::max(reachKm, reachWideWaterKm), n) || (n.km > reachKm && !n.onWater))
        return false;
    return openWaterShore_[n.shore];
}

bool SeaReach::reachedFromTheSea(LonLat p, double reachKm) const
{
    std::vector<SegmentGrid::Hit> hits;
    coast_.shoresWithin(p, reachKm, hits);
    if (std::any_of(hits.begin(), hits.end(), [&](const SegmentGrid::Hit& h) { return openWaterShore_[h.line]; }))
        return true;
    // On open water farther from its shore, an offshore terminal far out at sea.
    CoastWater::NearestShore n;
    if (coast_.nearestShoreAnywhere(p, reachKm, n) && n.onWater && openWaterShore_[n.shore])
        return true;
    std::vector<uint32_t> near;
    lines_.linesWithin(p, riverReachKm, near);
    return std::any_of(near.begin(), near.end(), [&](uint32_t l) { return lineReached_[l]; });
}

bool SeaReach::onOpenWater(LonLat p) const
{
    CoastWater::NearestShore n;
    if (!coast_.nearestShoreAnywhere(p, reachWideWaterKm, n) || !n.onWater)
        return false;
    if (coast_.shoreLevel(n.shore) != 3)
        return openWaterShore_[n.shore];
    // Beside an island in a lake: open water where that lake is, the lake
    // whose ring holds the point.
    std::vector<SegmentGrid::Hit> hits;
    coast_.shoresWithin(p, reachWideWaterKm, hits);
    std::vector<uint32_t> lakes;
    for (const SegmentGrid::Hit& h : hits)
        if (coast_.shoreLevel(h.line) == 2 && std::find(lakes.begin(), lakes.end(), h.line) == lakes.end())
            lakes.push_back(h.line);
    for (const uint32_t lake : lakes) {
        const auto& ring = coast_.shoreRing(lake);
        bool in = false;
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const double xi = std::remainder(ring[i].lon - p.lon, 360.0), xj = std::remainder(ring[j].lon - p.lon, 360.0);
            if ((ring[i].lat > p.lat) != (ring[j].lat > p.lat) &&
                0 < xj + (xi - xj) * (p.lat - ring[j].lat) / (ring[i].lat - ring[j].lat))
                in = !in;
        }
        if (in)
            return openWaterShore_[lake];
    }
    return false;
}

std::optional<RiverLines::WaterReached> SeaReach::waterAlongLines(LonLat from, double searchKm) const
{
    return lines_.waterAlongLines(from, [&](LonLat p) { return byOpenWater(p, riverReachKm); }, searchKm);
}

}  // namespace mkdata
