// The river file's lines of the ship canals, raised to the largest rivers.
#include "ship_canals.h"

#include "line_files.h"
#include "port_index.h"
#include "river_lines.h"
#include "segment_grid.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <utility>

namespace mkdata {

namespace {

// The river file's level of the permanent major rivers (line_files.h: class 1).
constexpr int canalRaisedLevel = 1;
// Where along a course its stretches are looked at.
constexpr double canalSampleKm = 0.05;

// The levels of lines a ship may take: permanent rivers and canals, not the
// double-lined rivers' outlines nor intermittent rivers.
bool shipMayTake(int level) { return (level >= 1 && level <= 4) || (level >= 8 && level <= 10); }

struct CanalCourses {
    std::vector<std::vector<LonLat>> lines;
    SegmentGrid grid;
    explicit CanalCourses(const std::vector<Channel>& canals)
    {
        for (const Channel& c : canals) {
            std::vector<LonLat> line;
            for (const ChannelPoint& p : c.points)
                line.push_back(p.at);
            lines.push_back(std::move(line));
        }
        for (const auto& line : lines)
            grid.addLine(line, false);
        grid.finish();
    }
};

double canalKmApart(LonLat a, LonLat b) { return kmBetweenPorts(a.lon, a.lat, b.lon, b.lat); }

// Numbers joined into sets: each set named by one of them.
struct CanalJoinedSets {
    std::vector<size_t> root;
    explicit CanalJoinedSets(size_t n)
        : root(n)
    {
        for (size_t k = 0; k < n; ++k)
            root[k] = k;
    }
    size_t operator()(size_t k)
    {
        while (root[k] != k)
            k = root[k] = root[root[k]];
        return k;
    }
};

}  // namespace

std::vector<double> raiseShipCanals(const std::vector<Channel>& canals, BinnedFile& rivers)
{
    const CanalCourses courses(canals);
    std::vector<double> km(canals.size(), 0.0);
    std::vector<BinSegment> out;
    out.reserve(rivers.segments.size());
    for (BinSegment& seg : rivers.segments) {
        if (!shipMayTake(seg.level) || seg.level == canalRaisedLevel || seg.points.size() < 2) {
            out.push_back(std::move(seg));
            continue;
        }
        // The canal whose course each point lies by, or none.
        const size_t n = seg.points.size();
        std::vector<int> canalOf(n, -1);
        bool any = false;
        for (size_t i = 0; i < n; ++i) {
            SegmentGrid::Hit h;
            if (courses.grid.nearest(seg.points[i], canalCourseKm, h)) {
                canalOf[i] = int(h.line);
                any = true;
            }
        }
        if (!any) {
            out.push_back(std::move(seg));
            continue;
        }
        // Runs of two points or more by one canal are raised; the pieces
        // between keep the level and share their end points with them.
        size_t from = 0;
        auto piece = [&](size_t a, size_t b, int level) {
            if (b <= a)
                return;
            BinSegment part = seg;
            part.level = level;
            part.points.assign(seg.points.begin() + long(a), seg.points.begin() + long(b) + 1);
            out.push_back(std::move(part));
        };
        for (size_t i = 0; i + 1 < n;) {
            if (canalOf[i] < 0 || canalOf[i + 1] != canalOf[i]) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j + 1 < n && canalOf[j + 1] == canalOf[i])
                ++j;
            piece(from, i, seg.level);
            piece(i, j, canalRaisedLevel);
            for (size_t k = i; k < j; ++k)
                km[size_t(canalOf[i])] += canalKmApart(seg.points[k], seg.points[k + 1]);
            from = j;
            i = j;
        }
        piece(from, n - 1, seg.level);
    }
    rivers.segments = std::move(out);
    return km;
}

namespace {

// The river file's lines the map draws at every scale (with the channels
// and the raised canals).
RiverLines largestRiverLines(const BinnedFile& rivers)
{
    std::vector<std::vector<LonLat>> largest;
    for (const BinSegment& seg : rivers.segments)
        if (riverClass(seg.level) == 1 && seg.points.size() >= 2)
            largest.push_back(seg.points);
    return RiverLines(std::move(largest));
}

}  // namespace

QStringList shipCanalEndsOffTheWater(const std::vector<Channel>& canals, const BinnedFile& rivers,
                                     const CoastWater& coast)
{
    // The lines of the largest rivers but the canals' own: a line that runs
    // along one canal's course from end to end leads nowhere but along it.
    const CanalCourses courses(canals);
    std::vector<std::vector<LonLat>> others;
    for (const BinSegment& seg : rivers.segments) {
        if (riverClass(seg.level) != 1 || seg.points.size() < 2)
            continue;
        int canal = -2;  // none yet
        for (const LonLat& p : seg.points) {
            SegmentGrid::Hit h;
            const int of = courses.grid.nearest(p, canalCourseKm, h) ? int(h.line) : -1;
            if (of < 0 || (canal != -2 && of != canal)) {
                canal = -1;
                break;
            }
            canal = of;
        }
        if (canal < 0)
            others.push_back(seg.points);
    }
    const RiverLines leading(std::move(others));
    auto atWater = [&](LonLat p) { return coast.kmToWater(p, riverReachKm) <= riverReachKm; };
    // How far the messages look for the water.
    constexpr double lookKm = 100;
    QStringList off;
    for (const Channel& canal : canals)
        for (const ChannelPoint* end : {&canal.points.front(), &canal.points.back()}) {
            if (atWater(end->at) || leading.waterAlongLines(end->at, atWater, canalEndSearchKm))
                continue;
            const double km = coast.kmToWater(end->at, lookKm);
            off << QStringLiteral("line %1: \"%2\" ends at \"%3\" %4 from the coast's water, and no line of the "
                                  "largest rivers leads from it to the water within %5 km")
                       .arg(end->line)
                       .arg(canal.name, end->name,
                            std::isfinite(km) ? QStringLiteral("%1 km").arg(km, 0, 'f', 1)
                                              : QStringLiteral("more than %1 km").arg(lookKm))
                       .arg(canalEndSearchKm);
        }
    return off;
}

QStringList lowerDryLargestRivers(const std::vector<std::vector<LonLat>>& ways, const std::vector<bool>& waterShores,
                                  const CoastWater& coast, BinnedFile& rivers)
{
    SegmentGrid wayGrid;
    for (const auto& way : ways)
        wayGrid.addLine(way, false);
    wayGrid.finish();
    auto byWay = [&](LonLat p) {
        SegmentGrid::Hit h;
        return wayGrid.nearest(p, canalCourseKm, h);
    };
    // The source's own lines of the largest rivers: not those along a way
    // from end to end (a canal's raised line).
    std::vector<size_t> own;
    for (size_t i = 0; i < rivers.segments.size(); ++i) {
        const BinSegment& seg = rivers.segments[i];
        if (riverClass(seg.level) != 1 || seg.points.size() < 2)
            continue;
        if (!std::all_of(seg.points.begin(), seg.points.end(), byWay))
            own.push_back(i);
    }
    SegmentGrid ownGrid;
    for (size_t i : own)
        ownGrid.addLine(rivers.segments[i].points, false);
    ownGrid.finish();
    // Lines whose ends meet (the source cuts its lines at its bins' edges).
    constexpr double meetKm = 0.01;
    CanalJoinedSets find(own.size());
    std::vector<SegmentGrid::Hit> hits;
    std::vector<std::array<bool, 2>> freeEnd(own.size(), {true, true});
    for (size_t k = 0; k < own.size(); ++k) {
        const auto& pts = rivers.segments[own[k]].points;
        for (int e = 0; e < 2; ++e) {
            ownGrid.within(e ? pts.back() : pts.front(), meetKm, hits);
            for (const SegmentGrid::Hit& h : hits) {
                find.root[find(h.line)] = find(k);
                freeEnd[k][size_t(e)] = freeEnd[k][size_t(e)] && h.line == k;
            }
        }
    }
    struct Network {
        bool wet = false;
        bool endsAtWay = false;  // an end of it meets a way, which leads on from there
        std::vector<LonLat> meets;  // where it comes by a way
        double km = 0;
    };
    std::vector<Network> networks(own.size());
    for (size_t k = 0; k < own.size(); ++k) {
        Network& net = networks[find(k)];
        const auto& pts = rivers.segments[own[k]].points;
        net.endsAtWay = net.endsAtWay || (freeEnd[k][0] && byWay(pts.front())) || (freeEnd[k][1] && byWay(pts.back()));
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i > 0)
                net.km += canalKmApart(pts[i - 1], pts[i]);
            if (!net.wet) {
                coast.shoresWithin(pts[i], riverReachKm, hits);
                for (const SegmentGrid::Hit& h : hits)
                    net.wet = net.wet || (h.line < waterShores.size() && waterShores[h.line]);
            }
            if (byWay(pts[i]) && std::none_of(net.meets.begin(), net.meets.end(),
                                              [&](LonLat m) { return canalKmApart(m, pts[i]) <= 5; }))
                net.meets.push_back(pts[i]);
        }
    }
    auto dry = [&](size_t k) {
        const Network& net = networks[find(k)];
        return !net.wet && !net.endsAtWay && net.meets.size() >= 2;
    };
    // The points of the lines beside the ways as one graph, along each
    // line; where lines meet, one point. What lies on the shortest way
    // between two places by a way (the river beside a channel) stays; the
    // reaches beyond them are lowered.
    std::vector<size_t> first(own.size() + 1, 0);
    for (size_t k = 0; k < own.size(); ++k)
        first[k + 1] = first[k] + (dry(k) ? rivers.segments[own[k]].points.size() : 0);
    CanalJoinedSets point(first.back());
    for (size_t k = 0; k < own.size(); ++k) {
        if (!dry(k))
            continue;
        const auto& pts = rivers.segments[own[k]].points;
        for (int e = 0; e < 2; ++e) {
            ownGrid.within(e ? pts.back() : pts.front(), meetKm, hits);
            for (const SegmentGrid::Hit& h : hits)
                if (h.line != k)
                    point.root[point(first[k] + (e ? pts.size() - 1 : 0))] =
                        point(first[h.line] + (h.t < 0.5 ? h.index : h.index + 1));
        }
    }
    // Each point of a line by a way belongs to the nearest of the
    // network's places by a way.
    std::vector<std::vector<std::pair<size_t, double>>> next(first.back());
    std::vector<int> place(first.back(), -1);
    for (size_t k = 0; k < own.size(); ++k) {
        if (!dry(k))
            continue;
        const auto& pts = rivers.segments[own[k]].points;
        const std::vector<LonLat>& meets = networks[find(k)].meets;
        for (size_t i = 0; i < pts.size(); ++i) {
            const size_t a = point(first[k] + i);
            if (byWay(pts[i])) {
                double best = 1e9;
                for (size_t m = 0; m < meets.size(); ++m)
                    if (const double km = canalKmApart(meets[m], pts[i]); km < best) {
                        best = km;
                        place[a] = int(m);
                    }
            }
            if (i + 1 < pts.size())
                if (const size_t b = point(first[k] + i + 1); a != b) {
                    const double km = canalKmApart(pts[i], pts[i + 1]);
                    next[a].push_back({b, km});
                    next[b].push_back({a, km});
                }
        }
    }
    // What is left: the shortest way along the lines between each two
    // places of a network.
    std::vector<bool> kept(first.back(), false);
    for (size_t k = 0; k < own.size(); ++k) {
        if (!dry(k) || find(k) != k)
            continue;
        const size_t places = networks[k].meets.size();
        std::vector<size_t> nodes;
        for (size_t q = 0; q < own.size(); ++q)
            if (dry(q) && find(q) == k)
                for (size_t n = first[q]; n < first[q + 1]; ++n)
                    if (point(n) == n)
                        nodes.push_back(n);
        for (size_t from = 0; from + 1 < places; ++from) {
            std::map<size_t, double> dist;
            std::map<size_t, size_t> back;
            using Step = std::pair<double, size_t>;
            std::priority_queue<Step, std::vector<Step>, std::greater<>> queue;
            for (size_t n : nodes)
                if (place[n] == int(from)) {
                    dist[n] = 0;
                    queue.push({0, n});
                }
            std::vector<bool> reached(places, false);
            while (!queue.empty()) {
                const auto [d, n] = queue.top();
                queue.pop();
                if (d > dist[n])
                    continue;
                if (place[n] > int(from) && !reached[size_t(place[n])]) {
                    reached[size_t(place[n])] = true;
                    for (size_t m = n;; m = back[m]) {
                        kept[m] = true;
                        if (!back.count(m))
                            break;
                    }
                }
                for (const auto& [m, km] : next[n])
                    if (!dist.count(m) || d + km < dist[m]) {
                        dist[m] = d + km;
                        back[m] = n;
                        queue.push({d + km, m});
                    }
            }
        }
    }
    std::vector<bool> gone(first.back(), false);
    for (size_t n = 0; n < gone.size(); ++n)
        gone[n] = !kept[point(n)];
    // The lowered reaches, each line cut where they begin.
    QStringList lowered;
    std::vector<double> loweredKm(own.size(), 0.0);
    std::vector<BinSegment> added;
    for (size_t k = 0; k < own.size(); ++k) {
        if (!dry(k))
            continue;
        BinSegment& seg = rivers.segments[own[k]];
        const size_t n = seg.points.size();
        // An edge stays where both its points do.
        auto stays = [&](size_t i) { return !gone[first[k] + i] && !gone[first[k] + i + 1]; };
        std::vector<BinSegment> pieces;
        for (size_t i = 0; i + 1 < n;) {
            size_t j = i;
            const bool keep = stays(i);
            while (j + 1 < n && stays(j) == keep)
                ++j;
            BinSegment piece = seg;
            piece.level = keep ? seg.level : 2;
            piece.points.assign(seg.points.begin() + long(i), seg.points.begin() + long(j) + 1);
            if (!keep)
                for (size_t q = i; q < j; ++q)
                    loweredKm[find(k)] += canalKmApart(seg.points[q], seg.points[q + 1]);
            pieces.push_back(std::move(piece));
            i = j;
        }
        seg = std::move(pieces.front());
        for (size_t q = 1; q < pieces.size(); ++q)
            added.push_back(std::move(pieces[q]));
    }
    for (BinSegment& seg : added)
        rivers.segments.push_back(std::move(seg));
    for (size_t k = 0; k < own.size(); ++k) {
        if (!dry(k) || find(k) != k)
            continue;
        const Network& net = networks[k];
        QStringList at;
        for (const LonLat& m : net.meets)
            at << QStringLiteral("%1 N %2 E").arg(m.lat, 0, 'f', 3).arg(std::remainder(m.lon, 360.0), 0, 'f', 3);
        lowered << QStringLiteral("%1 of %2 km of line lowered, by a ship's way at %3")
                       .arg(loweredKm[k], 0, 'f', 1)
                       .arg(net.km, 0, 'f', 1)
                       .arg(at.join(", "));
    }
    return lowered;
}

QStringList shipCanalGaps(const std::vector<Channel>& canals, const BinnedFile& rivers, const CoastWater& coast)
{
    const RiverLines drawn = largestRiverLines(rivers);
    QStringList gaps;
    for (const Channel& c : canals)
        for (size_t e = 0; e + 1 < c.points.size(); ++e) {
            const LonLat a = c.points[e].at, b = c.points[e + 1].at;
            const double length = canalKmApart(a, b);
            const int steps = std::max(1, int(std::ceil(length / canalSampleKm)));
            double open = 0;
            for (int s = 0; s <= steps; ++s) {
                const double t = double(s) / steps;
                const LonLat p{a.lon + (b.lon - a.lon) * t, a.lat + (b.lat - a.lat) * t};
                if (drawn.kmToLine(p, canalCourseKm) <= canalCourseKm || coast.kmToWater(p, canalCourseKm) == 0)
                    continue;
                open += length / steps;
            }
            if (open > 0)
                gaps << QStringLiteral("line %1: \"%2\" between \"%3\" and \"%4\" runs %5 km where the map draws "
                                       "neither the coast's water nor a line of the largest rivers")
                            .arg(c.points[e + 1].line)
                            .arg(c.name, c.points[e].name, c.points[e + 1].name)
                            .arg(open, 0, 'f', 2);
        }
    return gaps;
}

}  // namespace mkdata
