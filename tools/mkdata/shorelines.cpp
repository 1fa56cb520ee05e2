// Shoreline assembly: a polygon that crosses bin borders is stored as one
// segment per bin, each ending exactly where the next one (in the
// neighbouring bin) starts.
#include "shorelines.h"
#include "tiling.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mkdata {

namespace {

using Key = std::pair<long long, long long>;

Key keyOf(const LonLat& p)
{
    long long lon = std::llround(p.lon * 1e5);
    const long long turn = 360LL * 100000;
    lon = ((lon % turn) + turn) % turn;
    return {lon, std::llround(p.lat * 1e5)};
}

bool samePoint(const LonLat& a, const LonLat& b) { return keyOf(a) == keyOf(b); }

// A ring that circles a pole is opened where it crosses a 15-degree meridian
// and closed along that meridian and the pole's parallel, so that the
// closing edges lie on cell borders (cut runs, never drawn as coast). The
// meridian is one that the ring crosses only once: a coast that winds back
// and forth across the opening meridian (the Antarctic Peninsula at 60 W)
// would leave pieces on both sides of the seam that cover each other.
void closeOverPole(std::vector<LonLat>& ring, double net)
{
    const size_t n = ring.size();
    // The meridians (in 15-degree steps) that the edge from p to q crosses.
    auto crossed = [](const LonLat& p, const LonLat& q) {
        const auto a = (long long)std::floor(p.lon / 15.0), b = (long long)std::floor(q.lon / 15.0);
        return std::pair<long long, long long>{std::min(a, b) + 1, std::max(a, b)};
    };
    auto turnIndex = [](long long m) { return int(((m % 24) + 24) % 24); };
    int crossings[24] = {};
    for (size_t i = 0; i < n; ++i) {
        const LonLat next = i + 1 < n ? ring[i + 1] : LonLat{ring[0].lon + net, ring[0].lat};
        const auto [from, to] = crossed(ring[i], next);
        for (long long m = from; m <= to && m - from < 24; ++m)
            ++crossings[turnIndex(m)];
    }
    size_t at = n;
    double meridian = 0;
    auto findCrossing = [&](int wanted) {
        for (size_t i = 0; i + 1 < n; ++i) {
            const auto [from, to] = crossed(ring[i], ring[i + 1]);
            for (long long m = from; m <= to; ++m)
                if (wanted < 0 || turnIndex(m) == wanted) {
                    at = i;
                    meridian = 15.0 * double(m);
                    return;
                }
        }
    };
    for (int t = 0; t < 24 && at == n; ++t)
        if (crossings[t] == 1)
            findCrossing(t);
    if (at == n)
        findCrossing(-1);
    if (at == n)
        return;
    const LonLat& a = ring[at];
    const LonLat& b = ring[at + 1];
    const LonLat x{meridian, a.lat + (b.lat - a.lat) * (meridian - a.lon) / (b.lon - a.lon)};
    std::vector<LonLat> out{x};
    out.insert(out.end(), ring.begin() + long(at) + 1, ring.end());
    for (size_t i = 0; i <= at; ++i)
        out.push_back({ring[i].lon + net, ring[i].lat});
    const double poleLat = x.lat < 0 ? -90.0 : 90.0;
    out.push_back({x.lon + net, x.lat});
    out.push_back({x.lon + net, poleLat});
    out.push_back({x.lon, poleLat});
    ring = std::move(out);
}

}  // namespace

std::vector<ShorePolygon> assembleShorelines(const BinnedFile& file, QStringList& warnings)
{
    std::vector<ShorePolygon> out;
    for (int level = 1; level <= 4; ++level) {
        std::vector<const BinSegment*> open;
        for (const BinSegment& s : file.segments) {
            if (s.level != level || s.points.size() < 2)
                continue;
            if (s.entry == 4) {  // a whole polygon inside its bin
                ShorePolygon poly{level, s.points, false};
                if (poly.ring.size() > 1 && samePoint(poly.ring.front(), poly.ring.back()))
                    poly.ring.pop_back();
                if (poly.ring.size() >= 3)
                    out.push_back(std::move(poly));
            } else {
                open.push_back(&s);
            }
        }
        std::multimap<Key, size_t> byStart;
        for (size_t i = 0; i < open.size(); ++i)
            byStart.emplace(keyOf(open[i]->points.front()), i);
        std::vector<bool> used(open.size(), false);
        int dropped = 0;
        for (size_t i = 0; i < open.size(); ++i) {
            if (used[i])
                continue;
            used[i] = true;
            std::vector<LonLat> ring = open[i]->points;
            const Key startKey = keyOf(ring.front());
            bool closed = false;
            for (size_t guard = 0; guard <= open.size(); ++guard) {
                Key endKey = keyOf(ring.back());
                if (endKey == startKey && ring.size() > 2) {
                    closed = true;
                    break;
                }
                size_t next = SIZE_MAX;
                auto range = byStart.equal_range(endKey);
                for (auto it = range.first; it != range.second; ++it)
                    if (!used[it->second] && it->second < next)
                        next = it->second;
                if (next == SIZE_MAX)
                    break;
                used[next] = true;
                ring.insert(ring.end(), open[next]->points.begin() + 1, open[next]->points.end());
            }
            if (!closed) {
                ++dropped;
                continue;
            }
            ring.pop_back();  // the first point again
            ShorePolygon poly{level, std::move(ring), false};
            out.push_back(std::move(poly));
        }
        if (dropped)
            warnings << QStringLiteral("level %1: %2 shoreline pieces do not close and are left out").arg(level).arg(dropped);
    }
    for (ShorePolygon& p : out) {
        const double net = unwrapRing(p.ring);
        if (net != 0)
            closeOverPole(p.ring, net);
        p.aroundPole = net != 0;
    }
    return out;
}

}  // namespace mkdata
