// Sutherland-Hodgman clipping of a polygon against each cell. Where the
// polygon leaves the cell and comes back, the clipped ring runs along the
// cell border there and back; such stretches are cut edges, and with the
// alternate fill of the renderer they add no area.
#include "tiling.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

using Ring = std::vector<LonLat>;

struct Rect {
    double x0, x1, y0, y1;  // west, east, south, north
};

// One clipping pass against a half-plane given by axis (0 lon, 1 lat), bound
// and side (keep values >= bound when keepAbove).
Ring clipPass(const Ring& in, int axis, double bound, bool keepAbove)
{
    Ring out;
    if (in.empty())
        return out;
    out.reserve(in.size() + 8);
    auto coord = [axis](const LonLat& p) { return axis == 0 ? p.lon : p.lat; };
    auto inside = [&](const LonLat& p) { return keepAbove ? coord(p) >= bound : coord(p) <= bound; };
    auto cross = [&](const LonLat& a, const LonLat& b) {
        double t = (bound - coord(a)) / (coord(b) - coord(a));
        LonLat r{a.lon + (b.lon - a.lon) * t, a.lat + (b.lat - a.lat) * t};
        (axis == 0 ? r.lon : r.lat) = bound;  // exactly on the border
        return r;
    };
    LonLat prev = in.back();
    bool prevIn = inside(prev);
    for (const LonLat& cur : in) {
        bool curIn = inside(cur);
        if (curIn) {
            if (!prevIn)
                out.push_back(cross(prev, cur));
            out.push_back(cur);
        } else if (prevIn) {
            out.push_back(cross(prev, cur));
        }
        prev = cur;
        prevIn = curIn;
    }
    return out;
}

Ring clipToRect(const Ring& ring, const Rect& r)
{
    Ring a = clipPass(ring, 0, r.x0, true);
    a = clipPass(a, 0, r.x1, false);
    a = clipPass(a, 1, r.y0, true);
    a = clipPass(a, 1, r.y1, false);
    // Drop repeated points.
    Ring out;
    out.reserve(a.size());
    for (const LonLat& p : a)
        if (out.empty() || p.lon != out.back().lon || p.lat != out.back().lat)
            out.push_back(p);
    while (out.size() > 1 && out.front().lon == out.back().lon && out.front().lat == out.back().lat)
        out.pop_back();
    return out;
}

bool onSameBorder(const LonLat& a, const LonLat& b, const Rect& r)
{
    return (a.lon == r.x0 && b.lon == r.x0) || (a.lon == r.x1 && b.lon == r.x1) ||
           (a.lat == r.y0 && b.lat == r.y0) || (a.lat == r.y1 && b.lat == r.y1);
}

constexpr int MaxPartPoints = 37000;
constexpr int MaxShoreRuns = 21;
constexpr int MaxRunPoints = 16000;

// Builds the part from a clipped ring; returns false when it breaks a limit.
bool buildPart(const Ring& ring, const Rect& rect, int cell, TiledPart& part)
{
    const size_t m = ring.size();
    std::vector<bool> cut(m);
    for (size_t i = 0; i < m; ++i)
        cut[i] = onSameBorder(ring[i], ring[(i + 1) % m], rect);
    // Start where the kind of edge changes, so that every run is contiguous.
    size_t start = 0;
    for (size_t i = 0; i < m; ++i)
        if (cut[(i + m - 1) % m] != cut[i]) {
            start = i;
            break;
        }
    part = TiledPart{};
    part.cell = cell;
    part.points.reserve(m + 1);
    for (size_t k = 0; k <= m; ++k)
        part.points.push_back(ring[(start + k) % m]);
    int shoreRuns = 0;
    size_t e = 0;
    while (e < m) {
        bool c = cut[(start + e) % m];
        size_t f = e;
        while (f + 1 < m && cut[(start + f + 1) % m] == c && (c || f + 1 - e < size_t(MaxRunPoints)))
            ++f;
        part.runs.push_back({int(e), int(f + 1), c});
        if (!c)
            ++shoreRuns;
        e = f + 1;
    }
    return int(part.points.size()) <= MaxPartPoints && shoreRuns <= MaxShoreRuns;
}

void tileRect(const Ring& ring, const Rect& rect, double shift, int cell, int depth, std::vector<TiledPart>& out)
{
    Ring clipped = clipToRect(ring, rect);
    if (clipped.size() < 3 || std::fabs(ringArea(clipped)) < 1e-9)
        return;
    TiledPart part;
    if (!buildPart(clipped, rect, cell, part) && depth < 5) {
        double mx = (rect.x0 + rect.x1) / 2, my = (rect.y0 + rect.y1) / 2;
        // North-west, north-east, south-west, south-east quarters.
        for (const Rect& q : {Rect{rect.x0, mx, my, rect.y1}, Rect{mx, rect.x1, my, rect.y1},
                              Rect{rect.x0, mx, rect.y0, my}, Rect{mx, rect.x1, rect.y0, my}})
            tileRect(clipped, q, shift, cell, depth + 1, out);
        return;
    }
    for (LonLat& p : part.points)
        p.lon -= shift;
    out.push_back(std::move(part));
}

}  // namespace

double unwrapRing(Ring& ring)
{
    if (ring.empty())
        return 0;
    double net = 0;
    for (size_t i = 1; i < ring.size(); ++i) {
        double d = ring[i].lon - ring[i - 1].lon;
        d -= 360.0 * std::round(d / 360.0);
        ring[i].lon = ring[i - 1].lon + d;
    }
    double d = ring.front().lon - ring.back().lon;
    double closing = d - 360.0 * std::round(d / 360.0);
    net = ring.back().lon + closing - ring.front().lon;
    return std::round(net / 360.0) * 360.0;
}

double ringArea(const Ring& ring)
{
    double a = 0;
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        const LonLat& p = ring[i];
        const LonLat& q = ring[(i + 1) % n];
        a += p.lon * q.lat - q.lon * p.lat;
    }
    return a / 2;
}

Ring densify(const Ring& ring, double maxStep, bool closed)
{
    Ring out;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(ring[i]);
        if (!closed && i + 1 == n)
            break;
        const LonLat& a = ring[i];
        const LonLat& b = ring[(i + 1) % n];
        double len = std::hypot(b.lon - a.lon, b.lat - a.lat);
        int steps = int(std::ceil(len / maxStep));
        for (int k = 1; k < steps; ++k) {
            double t = double(k) / steps;
            out.push_back({a.lon + (b.lon - a.lon) * t, a.lat + (b.lat - a.lat) * t});
        }
    }
    return out;
}

std::vector<TiledPart> tilePolygon(const Ring& ring)
{
    std::vector<TiledPart> out;
    if (ring.size() < 3)
        return out;
    double minLon = ring[0].lon, maxLon = ring[0].lon, minLat = ring[0].lat, maxLat = ring[0].lat;
    for (const LonLat& p : ring) {
        minLon = std::min(minLon, p.lon);
        maxLon = std::max(maxLon, p.lon);
        minLat = std::min(minLat, p.lat);
        maxLat = std::max(maxLat, p.lat);
    }
    for (int cell = 0; cell < CellRows * CellCols; ++cell) {
        const double w = cellWest(cell), n = cellNorth(cell);
        if (n - CellSize >= maxLat || n <= minLat)
            continue;
        for (int k = -2; k <= 2; ++k) {
            const double shift = 360.0 * k;
            if (w + shift >= maxLon || w + shift + CellSize <= minLon)
                continue;
            tileRect(ring, Rect{w + shift, w + shift + CellSize, n - CellSize, n}, shift, cell, 0, out);
        }
    }
    return out;
}

}  // namespace mkdata
