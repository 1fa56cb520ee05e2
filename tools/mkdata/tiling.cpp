// Clipping of a polygon against each cell: the pieces of the outline inside
// the cell are joined along the cell's border into closed rings (one part
// each); the stretches along the border are the cut runs.
#include "tiling.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

using Ring = std::vector<LonLat>;

struct Rect {
    double x0, x1, y0, y1;  // west, east, south, north
};

// Position of a border point along the rectangle's outline, counter-clockwise
// from the south-west corner.
double borderParam(const LonLat& p, const Rect& r)
{
    const double w = r.x1 - r.x0, h = r.y1 - r.y0;
    if (p.lat == r.y0)
        return p.lon - r.x0;
    if (p.lon == r.x1)
        return w + (p.lat - r.y0);
    if (p.lat == r.y1)
        return w + h + (r.x1 - p.lon);
    return 2 * w + h + (r.y1 - p.lat);
}

bool insideRect(const LonLat& p, const Rect& r)
{
    return p.lon >= r.x0 && p.lon <= r.x1 && p.lat >= r.y0 && p.lat <= r.y1;
}

// Clips a counter-clockwise ring to the rectangle. The pieces inside are
// joined along the rectangle's border into separate rings, so that no ring
// runs along the border there and back.
std::vector<Ring> clipToRect(const Ring& ring, const Rect& r)
{
    const size_t n = ring.size();
    size_t start = n;
    for (size_t i = 0; i < n; ++i)
        if (!insideRect(ring[i], r)) {
            start = i;
            break;
        }
    if (start == n)
        return {ring};

    // The pieces of the outline inside the rectangle, each from where it
    // enters to where it leaves.
    std::vector<Ring> chains;
    Ring cur;
    auto close = [&] {
        Ring c;
        for (const LonLat& p : cur)
            if (c.empty() || p.lon != c.back().lon || p.lat != c.back().lat)
                c.push_back(p);
        if (c.size() >= 2)
            chains.push_back(std::move(c));
        cur.clear();
    };
    for (size_t k = 0; k < n; ++k) {
        const LonLat a = ring[(start + k) % n], b = ring[(start + k + 1) % n];
        double t0 = 0, t1 = 1;
        const double dx = b.lon - a.lon, dy = b.lat - a.lat;
        bool visible = true;
        auto edge = [&](double pp, double q) {
            if (pp == 0) {
                if (q < 0)
                    visible = false;
                return;
            }
            const double t = q / pp;
            if (pp < 0) {
                if (t > t1)
                    visible = false;
                else if (t > t0)
                    t0 = t;
            } else {
                if (t < t0)
                    visible = false;
                else if (t < t1)
                    t1 = t;
            }
        };
        edge(-dx, a.lon - r.x0);
        edge(dx, r.x1 - a.lon);
        edge(-dy, a.lat - r.y0);
        edge(dy, r.y1 - a.lat);
        if (!visible) {
            if (!cur.empty())
                close();
            continue;
        }
        auto at = [&](double t) {
            if (t == 0)
                return a;
            if (t == 1)
                return b;
            LonLat p{a.lon + dx * t, a.lat + dy * t};
            // Put crossing points exactly on the border.
            if (std::fabs(p.lon - r.x0) < 1e-9) p.lon = r.x0;
            if (std::fabs(p.lon - r.x1) < 1e-9) p.lon = r.x1;
            if (std::fabs(p.lat - r.y0) < 1e-9) p.lat = r.y0;
            if (std::fabs(p.lat - r.y1) < 1e-9) p.lat = r.y1;
            return p;
        };
        LonLat p = at(t0), q = at(t1);
        if (t0 > 0 && !cur.empty())
            close();
        if (cur.empty())
            cur.push_back(p);
        cur.push_back(q);
        if (t1 < 1)
            close();
    }
    if (!cur.empty())
        close();

    // Border points snapped: a chain's ends lie on the border.
    auto snap = [&](LonLat& p) {
        const double d[4] = {std::fabs(p.lon - r.x0), std::fabs(p.lon - r.x1), std::fabs(p.lat - r.y0),
                             std::fabs(p.lat - r.y1)};
        const int m = int(std::min_element(d, d + 4) - d);
        if (m == 0) p.lon = r.x0;
        if (m == 1) p.lon = r.x1;
        if (m == 2) p.lat = r.y0;
        if (m == 3) p.lat = r.y1;
    };
    for (Ring& c : chains) {
        snap(c.front());
        snap(c.back());
    }
    if (chains.empty()) {
        // The outline misses the rectangle: it lies wholly inside or outside.
        if (insideRing(ring, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2))
            return {Ring{{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}};
        return {};
    }

    const double w = r.x1 - r.x0, h = r.y1 - r.y0, perimeter = 2 * (w + h);
    const LonLat corners[4] = {{r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
    const double cornerT[4] = {w, w + h, 2 * w + h, perimeter};
    std::vector<bool> used(chains.size(), false);
    std::vector<Ring> out;
    for (size_t first = 0; first < chains.size(); ++first) {
        if (used[first])
            continue;
        Ring poly;
        size_t c = first;
        for (size_t guard = 0; guard <= chains.size(); ++guard) {
            used[c] = true;
            poly.insert(poly.end(), chains[c].begin(), chains[c].end());
            const double exitT = borderParam(chains[c].back(), r);
            // The next entry met going counter-clockwise along the border.
            size_t next = first;
            double best = perimeter * 2;
            for (size_t k = 0; k < chains.size(); ++k) {
                if (used[k] && k != first)
                    continue;
                double d = borderParam(chains[k].front(), r) - exitT;
                if (d < 0)
                    d += perimeter;
                if (d < best) {
                    best = d;
                    next = k;
                }
            }
            for (int i = 0; i < 8; ++i) {  // corners passed on the way, in order
                double ct = cornerT[i % 4] + (i >= 4 ? perimeter : 0);
                double d = ct - exitT;
                if (d > 0 && d < best && d <= perimeter)
                    poly.push_back(corners[i % 4]);
            }
            if (next == first)
                break;
            c = next;
        }
        Ring clean;
        for (const LonLat& p : poly)
            if (clean.empty() || p.lon != clean.back().lon || p.lat != clean.back().lat)
                clean.push_back(p);
        while (clean.size() > 1 && clean.front().lon == clean.back().lon && clean.front().lat == clean.back().lat)
            clean.pop_back();
        if (clean.size() >= 3)
            out.push_back(std::move(clean));
    }
    return out;
}

bool onSameBorder(const LonLat& a, const LonLat& b, const Rect& r)
{
    return (a.lon == r.x0 && b.lon == r.x0) || (a.lon == r.x1 && b.lon == r.x1) ||
           (a.lat == r.y0 && b.lat == r.y0) || (a.lat == r.y1 && b.lat == r.y1);
}

// Below the 32800 points of the far-side polygon, so that a part cut at the
// map edge fits either buffer whichever side most of it lies on.
constexpr int MaxPartPoints = 32000;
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
    for (const Ring& clipped : clipToRect(ring, rect)) {
        if (clipped.size() < 3 || std::fabs(ringArea(clipped)) < 1e-9)
            continue;
        TiledPart part;
        if (!buildPart(clipped, rect, cell, part) && depth < 5) {
            double mx = (rect.x0 + rect.x1) / 2, my = (rect.y0 + rect.y1) / 2;
            // North-west, north-east, south-west, south-east quarters.
            for (const Rect& q : {Rect{rect.x0, mx, my, rect.y1}, Rect{mx, rect.x1, my, rect.y1},
                                  Rect{rect.x0, mx, rect.y0, my}, Rect{mx, rect.x1, rect.y0, my}})
                tileRect(clipped, q, shift, cell, depth + 1, out);
            continue;
        }
        for (LonLat& p : part.points)
            p.lon -= shift;
        out.push_back(std::move(part));
    }
}

}  // namespace

bool insideRing(const Ring& ring, double x, double y)
{
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const LonLat& a = ring[i];
        const LonLat& b = ring[j];
        if ((a.lat > y) != (b.lat > y) && x < (b.lon - a.lon) * (y - a.lat) / (b.lat - a.lat) + a.lon)
            in = !in;
    }
    return in;
}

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

std::vector<TiledPart> tilePolygon(const Ring& input)
{
    std::vector<TiledPart> out;
    if (input.size() < 3)
        return out;
    Ring ring = input;
    if (ringArea(ring) < 0)  // the clipper walks the border counter-clockwise
        std::reverse(ring.begin(), ring.end());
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
