// Shoreline assembly: a polygon that crosses bin borders is stored as one
// segment per bin, each ending exactly where the next one (in the
// neighbouring bin) starts.
#include "shorelines.h"
#include "tiling.h"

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
        double net = unwrapRing(p.ring);
        if (net != 0) {
            // Circles the pole: close it along the pole's parallel.
            const double poleLat = p.ring.front().lat < 0 ? -90.0 : 90.0;
            const double endLon = p.ring.back().lon;
            const double startLon = p.ring.front().lon + net;
            p.ring.push_back({startLon, p.ring.front().lat});
            p.ring.push_back({startLon, poleLat});
            p.ring.push_back({p.ring.front().lon, poleLat});
            (void)endLon;
            p.aroundPole = true;
        }
    }
    return out;
}

}  // namespace mkdata
