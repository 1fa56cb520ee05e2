// The lakes on the ship canals' and channels' ways, drawn at every scale.
#include "way_lakes.h"

#include "coast_files.h"
#include "river_lines.h"
#include "tiling.h"

#include "map/flat_renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace mkdata {

namespace {

// Where along a way its nearness to the shores is looked at: well within
// the reach, so that a way crossing a shore is seen doing so.
constexpr double wayLakeSampleKm = 0.1;

double wayLakeKm(LonLat a, LonLat b)
{
    const LocalXy d = localKm(a, b);
    return std::hypot(d.x, d.y);
}

}  // namespace

std::vector<bool> lakesOnShipWays(const std::vector<ShorePolygon>& polygons, const CoastWater& coast,
                                  const std::vector<std::vector<LonLat>>& ways)
{
    // The coast's shores are numbered among the polygons it holds.
    std::unordered_map<const std::vector<LonLat>*, size_t> numberOf;
    for (size_t i = 0; i < polygons.size(); ++i)
        numberOf[&polygons[i].ring] = i;
    std::vector<bool> joined(polygons.size(), false);
    std::vector<SegmentGrid::Hit> hits;
    auto look = [&](LonLat p) {
        coast.shoresWithin(p, riverReachKm, hits);
        for (const SegmentGrid::Hit& h : hits)
            if (coast.shoreLevel(h.line) == 2)
                if (const auto it = numberOf.find(&coast.shoreRing(h.line)); it != numberOf.end())
                    joined[it->second] = true;
    };
    for (const std::vector<LonLat>& way : ways)
        for (size_t e = 0; e + 1 < way.size(); ++e) {
            const LonLat a = way[e], b = way[e + 1];
            const int steps = std::max(1, int(std::ceil(wayLakeKm(a, b) / wayLakeSampleKm)));
            for (int s = 0; s < steps; ++s) {
                const double t = double(s) / steps;
                look({a.lon + (b.lon - a.lon) * t, a.lat + (b.lat - a.lat) * t});
            }
            if (e + 2 == way.size())
                look(b);
        }
    return joined;
}

std::vector<bool> shoresOfWaterDrawnAtEveryScale(const std::vector<ShorePolygon>& polygons, const CoastWater& coast,
                                                 const std::vector<bool>& wayLakes)
{
    std::unordered_map<const std::vector<LonLat>*, size_t> numberOf;
    for (size_t i = 0; i < polygons.size(); ++i)
        numberOf[&polygons[i].ring] = i;
    std::vector<bool> out(coast.shoreCount(), false);
    for (size_t s = 0; s < coast.shoreCount(); ++s) {
        if (coast.shoreLevel(s) == 1) {
            out[s] = true;
        } else if (coast.shoreLevel(s) == 2) {
            const auto it = numberOf.find(&coast.shoreRing(s));
            const bool lifted = it != numberOf.end() && it->second < wayLakes.size() && wayLakes[it->second];
            out[s] = lifted || crv::innerWaterPartShown(int64_t(flatLakeRing(coast.shoreRing(s)).size()), 1);
        }
    }
    return out;
}

std::vector<LonLat> ringDrawnAtEveryScale(const std::vector<LonLat>& ring)
{
    // The smallest scale the map draws: the size test's strictest step.
    constexpr int32_t smallestScale = 1;
    if (ring.size() < 3 || crv::innerWaterPartShown(int64_t(ring.size()), smallestScale))
        return ring;
    double perimeter = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const LonLat a = ring[i], b = ring[(i + 1) % ring.size()];
        perimeter += std::hypot(b.lon - a.lon, b.lat - a.lat);
    }
    // A few more than the test asks, then closer until it passes.
    double step = perimeter / 640.0;
    std::vector<LonLat> out = densify(ring, step, true);
    while (!crv::innerWaterPartShown(int64_t(out.size()), smallestScale) && step > 1e-9) {
        step /= 2;
        out = densify(ring, step, true);
    }
    return out;
}

}  // namespace mkdata
