// Water and land near a point, from the shorelines: the nearest shore edge
// tells on which side of it the point lies, the polygon's level (land, lake,
// island in a lake, pond) what that side is.
#include "coast_water.h"

#include "coast_files.h"
#include "tiling.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

constexpr double shoreCellDegrees = 0.1;
constexpr int64_t shoreCellCols = 3600;  // 360 / shoreCellDegrees
constexpr double shoreKmPerDegree = 111.2;

int64_t shoreRowOf(double lat)
{
    return std::clamp<int64_t>(int64_t(std::floor((lat + 90.0) / shoreCellDegrees)), 0, 1799);
}
// Unwrapped: the caller folds it into 0..shoreCellCols - 1.
int64_t shoreColOf(double lon) { return int64_t(std::floor((lon + 180.0) / shoreCellDegrees)); }
int64_t shoreCellKey(int64_t row, int64_t col)
{
    return row * shoreCellCols + ((col % shoreCellCols) + shoreCellCols) % shoreCellCols;
}

// Longitude difference folded into -180..180.
double shoreLonDelta(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

struct ShoreXy {
    double x, y;
};

double shoreCross(ShoreXy a, ShoreXy b) { return a.x * b.y - a.y * b.x; }
ShoreXy shoreMinus(ShoreXy a, ShoreXy b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

CoastWater::CoastWater(const std::vector<ShorePolygon>& polygons)
{
    for (const ShorePolygon& poly : polygons) {
        if (poly.ring.size() < 3 || !onFlatMap(poly))
            continue;
        const uint32_t pi = uint32_t(polygons_.size());
        polygons_.push_back(&poly);
        counterClockwise_.push_back(ringArea(poly.ring) > 0);
        const auto& r = poly.ring;
        for (size_t i = 0; i < r.size(); ++i) {
            const LonLat& a = r[i];
            const LonLat& b = r[(i + 1) % r.size()];
            const int64_t row0 = shoreRowOf(std::min(a.lat, b.lat)), row1 = shoreRowOf(std::max(a.lat, b.lat));
            const int64_t col0 = shoreColOf(std::min(a.lon, b.lon));
            const int64_t col1 = std::min(shoreColOf(std::max(a.lon, b.lon)), col0 + shoreCellCols - 1);
            for (int64_t row = row0; row <= row1; ++row)
                for (int64_t col = col0; col <= col1; ++col)
                    cells_.push_back({shoreCellKey(row, col), Edge{pi, uint32_t(i)}});
        }
    }
    std::sort(cells_.begin(), cells_.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return std::pair(a.second.polygon, a.second.index) < std::pair(b.second.polygon, b.second.index);
    });
}

bool CoastWater::nearestShore(LonLat p, double reachKm, bool seaShoresOnly, Nearest& out) const
{
    const double k = std::max(0.01, std::cos(p.lat * M_PI / 180.0));
    auto local = [&](const LonLat& q) {
        return ShoreXy{shoreLonDelta(q.lon, p.lon) * k * shoreKmPerDegree, (q.lat - p.lat) * shoreKmPerDegree};
    };
    const double dLat = reachKm / shoreKmPerDegree, dLon = std::min(180.0, reachKm / (shoreKmPerDegree * k));
    double best = reachKm;
    const Edge* found = nullptr;
    double foundT = 0;
    const int64_t col0 = shoreColOf(p.lon - dLon), col1 = std::min(shoreColOf(p.lon + dLon), col0 + shoreCellCols - 1);
    for (int64_t row = shoreRowOf(p.lat - dLat); row <= shoreRowOf(p.lat + dLat); ++row)
        for (int64_t col = col0; col <= col1; ++col) {
            const int64_t key = shoreCellKey(row, col);
            auto it = std::lower_bound(cells_.begin(), cells_.end(), key,
                                       [](const auto& e, int64_t k2) { return e.first < k2; });
            for (; it != cells_.end() && it->first == key; ++it) {
                if (seaShoresOnly && polygons_[it->second.polygon]->level != 1)
                    continue;
                const auto& ring = polygons_[it->second.polygon]->ring;
                const size_t i = it->second.index;
                const ShoreXy a = local(ring[i]), b = local(ring[(i + 1) % ring.size()]);
                const ShoreXy ab = shoreMinus(b, a);
                const double len = ab.x * ab.x + ab.y * ab.y;
                const double t = len == 0 ? 0 : std::clamp(-(a.x * ab.x + a.y * ab.y) / len, 0.0, 1.0);
                const double d = std::hypot(a.x + t * ab.x, a.y + t * ab.y);
                if (d < best || (d == best && found && std::pair(it->second.polygon, it->second.index) <
                                                           std::pair(found->polygon, found->index))) {
                    best = d;
                    found = &it->second;
                    foundT = t;
                }
            }
        }
    if (!found)
        return false;

    // The side of the shore the point lies on, toward the polygon's inside
    // or away from it; at a corner of the ring by both edges that meet there.
    const ShorePolygon& poly = *polygons_[found->polygon];
    const auto& ring = poly.ring;
    const size_t n = ring.size();
    const double sign = counterClockwise_[found->polygon] ? 1.0 : -1.0;
    const ShoreXy origin{0, 0};
    auto leftOf = [&](ShoreXy a, ShoreXy b) { return sign * shoreCross(shoreMinus(b, a), shoreMinus(origin, a)) > 0; };
    const ShoreXy a = local(ring[found->index]), b = local(ring[(found->index + 1) % n]);
    const ShoreXy q{a.x + foundT * (b.x - a.x), a.y + foundT * (b.y - a.y)};
    bool inside;
    // Off the shore to the other side: straight on from the point, or at a
    // corner along the middle of the angle on the other side (the end of a
    // narrow basin may be a few degrees wide).
    ShoreXy off = best > 0 ? ShoreXy{q.x / best, q.y / best} : ShoreXy{0, 0};
    if (foundT > 0 && foundT < 1) {
        inside = leftOf(a, b);
    } else {
        // The corner and its neighbours that are distinct points.
        const size_t v = foundT <= 0 ? found->index : (found->index + 1) % n;
        const ShoreXy corner = local(ring[v]);
        ShoreXy before = corner, after = corner;
        for (size_t s = 1; s < n && before.x == corner.x && before.y == corner.y; ++s)
            before = local(ring[(v + n - s) % n]);
        for (size_t s = 1; s < n && after.x == corner.x && after.y == corner.y; ++s)
            after = local(ring[(v + s) % n]);
        const bool convex = sign * shoreCross(shoreMinus(corner, before), shoreMinus(after, corner)) > 0;
        inside = convex ? leftOf(before, corner) && leftOf(corner, after)
                        : leftOf(before, corner) || leftOf(corner, after);
        const ShoreXy e1 = shoreMinus(before, corner), e2 = shoreMinus(after, corner);
        const double l1 = std::hypot(e1.x, e1.y), l2 = std::hypot(e2.x, e2.y);
        const ShoreXy mid{e1.x / l1 + e2.x / l2, e1.y / l1 + e2.y / l2};
        const double lm = std::hypot(mid.x, mid.y);
        // The angle between the edges is the polygon's inside at a convex
        // corner, its outside at another.
        if (l1 > 0 && l2 > 0 && lm > 1e-9) {
            const bool midInside = convex;
            const double toward = midInside == inside ? -1.0 : 1.0;
            off = {toward * mid.x / lm, toward * mid.y / lm};
        }
    }
    // Land at odd depths: 1 land, 2 lake, 3 island in a lake, 4 pond.
    const int depth = inside ? poly.level : poly.level - 1;
    out.km = best;
    out.onWater = depth % 2 == 0;
    out.shore = {p.lon + q.x / (k * shoreKmPerDegree), p.lat + q.y / shoreKmPerDegree};
    out.offX = off.x;
    out.offY = off.y;
    return true;
}

CoastWater::Place CoastWater::nearestWater(LonLat p, double seaReachKm, double innerReachKm) const
{
    Place out;
    out.water = p;
    Nearest n;
    if (!nearestShore(p, std::max(seaReachKm, innerReachKm), false, n))
        return out;
    if (n.onWater || n.km < 0.001) {
        out.placed = true;
        return out;
    }
    // On land: the nearest shore leads to water within the inner waters'
    // reach; farther off only the sea's shore counts.
    if (n.km > innerReachKm && !nearestShore(p, seaReachKm, true, n))
        return out;
    // Off the shore onto the water, a few metres; failing that, of the
    // points round the shore point the water one nearest to the point.
    const double k = std::max(0.01, std::cos(p.lat * M_PI / 180.0));
    const ShoreXy q{shoreLonDelta(n.shore.lon, p.lon) * k * shoreKmPerDegree, (n.shore.lat - p.lat) * shoreKmPerDegree};
    for (double radius : {0.05, 0.02, 0.01, 0.005}) {
        const ShoreXy c{q.x + radius * n.offX, q.y + radius * n.offY};
        const LonLat there{p.lon + c.x / (k * shoreKmPerDegree), p.lat + c.y / shoreKmPerDegree};
        Nearest m;
        if (nearestShore(there, 1.0, false, m) && m.onWater) {
            out.placed = out.moved = true;
            out.water = there;
            out.km = std::hypot(c.x, c.y);
            return out;
        }
    }
    for (double radius : {0.05, 0.02, 0.01, 0.005}) {
        double best = 0;
        for (int step = 0; step < 32; ++step) {
            const double angle = step * M_PI / 16;
            const ShoreXy c{q.x + radius * std::cos(angle), q.y + radius * std::sin(angle)};
            const double d = std::hypot(c.x, c.y);
            const LonLat there{p.lon + c.x / (k * shoreKmPerDegree), p.lat + c.y / shoreKmPerDegree};
            Nearest m;
            if ((!out.moved || d < best) && nearestShore(there, 1.0, false, m) && m.onWater) {
                out.placed = out.moved = true;
                out.water = there;
                out.km = best = d;
            }
        }
        if (out.moved)
            return out;
    }
    return out;  // no water found off the shore: left where it is
}

}  // namespace mkdata
