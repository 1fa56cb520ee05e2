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

bool CoastWater::nearestShore(LonLat p, double reachKm, Nearest& out) const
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
    bool inside;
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
    }
    // Land at odd depths: 1 land, 2 lake, 3 island in a lake, 4 pond.
    const int depth = inside ? poly.level : poly.level - 1;
    out.km = best;
    out.onWater = depth % 2 == 0;
    return true;
}

double CoastWater::kmToWater(LonLat p, double reachKm) const
{
    Nearest n;
    if (!nearestShore(p, reachKm, n) && !nearestShore(p, std::max(reachKm, openWaterKm), n))
        return std::numeric_limits<double>::infinity();
    if (n.onWater || n.km < 0.001)
        return 0;
    return n.km <= reachKm ? n.km : std::numeric_limits<double>::infinity();
}

}  // namespace mkdata
