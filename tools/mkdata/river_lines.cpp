// The drawn river and canal lines and the distance to them.
#include "river_lines.h"

#include "line_files.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace mkdata {

// A line needs two points to have an edge, and the grid and the walk along the lines both work on
// edges.
std::vector<std::vector<LonLat>> drawnRiverLines(const BinnedFile& rivers)
{
    std::vector<std::vector<LonLat>> out;
    for (const BinSegment& seg : rivers.segments)
        if (riverClass(seg.level) > 0 && seg.points.size() >= 2)
            out.push_back(seg.points);  // within one bin: the longitudes are continuous
    return out;
}

RiverLines::RiverLines(std::vector<std::vector<LonLat>> lines)
    : lines_(std::move(lines))
{
    // The grid must be filled and finished before joinLines, which searches it. Its hits name
    // lines and points by their index in `lines_`, so `lines_` must keep its order afterwards.
    for (const auto& line : lines_)
        grid_.addLine(line, false);
    grid_.finish();
    joinLines();
}

namespace {

double kmApart(LonLat a, LonLat b)
{
    const LocalXy d = localKm(a, b);
    return std::hypot(d.x, d.y);
}

}  // namespace

std::optional<LonLat> RiverLines::nearestPoint(LonLat p, double reachKm) const
{
    SegmentGrid::Hit hit;
    if (!grid_.nearest(p, reachKm, hit))
        return std::nullopt;
    LonLat at = pointOnEdge(hit);
    // A line's continuous longitudes may run past the date line; this folds them back to -180 to
    // 180, so 181 becomes -179.
    at.lon = std::remainder(at.lon, 360.0);
    return at;
}

// `h.t` is the share of the way from the edge's first point to its second: on an edge from
// longitude 10 to 10.4, 0.25 gives 10.1.
LonLat RiverLines::pointOnEdge(const SegmentGrid::Hit& h) const
{
    const LonLat a = lines_[h.line][h.index], b = lines_[h.line][h.index + 1];
    return {a.lon + (b.lon - a.lon) * h.t, a.lat + (b.lat - a.lat) * h.t};
}

void RiverLines::joinLines()
{
    // Where a line ends within the reach of another line, the two are one
    // water: the end joins the nearer point of the other's edge.
    firstPoint_.assign(lines_.size() + 1, 0);
    // Numbers all points in one sequence: lines of 3 and 2 points give 0, 3, 5, so the second line
    // holds ids 3 and 4. The extra last entry is the total and also closes the last line's range.
    for (size_t l = 0; l < lines_.size(); ++l)
        firstPoint_[l + 1] = firstPoint_[l] + uint32_t(lines_[l].size());
    joins_.assign(firstPoint_.back(), {});
    std::vector<SegmentGrid::Hit> hits;
    for (uint32_t l = 0; l < lines_.size(); ++l)
        for (size_t end : {size_t(0), lines_[l].size() - 1}) {
            const LonLat p = lines_[l][end];
            grid_.within(p, riverReachKm, hits);
            for (const SegmentGrid::Hit& h : hits) {
                // A line always lies within reach of its own end, and its points are already
                // linked as neighbours.
                if (h.line == l)
                    continue;
                // To either end of the edge by the point on it nearest the line's end.
                for (uint32_t k : {h.index, h.index + 1}) {
                    const uint32_t to = firstPoint_[h.line] + k;
                    // The gap to the other line plus the way along its edge to point k: 0.3 km
                    // across and 0.5 km along make 0.8 km.
                    const auto km = float(h.km + kmApart(pointOnEdge(h), lines_[h.line][k]));
                    // Stored in both directions, because only line ends are searched from: without
                    // the second entry the walk could leave a side line for the main one but not
                    // enter it.
                    joins_[firstPoint_[l] + end].push_back({to, km});
                    joins_[to].push_back({firstPoint_[l] + uint32_t(end), km});
                }
            }
        }
    lineOf_.resize(firstPoint_.back());
    for (uint32_t l = 0; l < lines_.size(); ++l)
        std::fill(lineOf_.begin() + firstPoint_[l], lineOf_.begin() + firstPoint_[l + 1], l);
}

// A shortest-path search (Dijkstra) over the points of all lines, linked by their edges and by the
// joins. It returns nothing when no line lies within riverReachKm of `from`, or when the points it
// may follow run out.
std::optional<RiverLines::WaterReached> RiverLines::waterAlongLines(LonLat from,
                                                                    const std::function<bool(LonLat)>& atOpenWater,
                                                                    double searchKm) const
{
    auto pointAt = [&](uint32_t id) { return lines_[lineOf_[id]][id - firstPoint_[lineOf_[id]]]; };

    // From the edges by the point, the nearest open water along the lines.
    using Step = std::pair<double, uint32_t>;
    // std::greater puts the smallest distance on top; `along` holds the shortest way found so far
    // to each point.
    std::priority_queue<Step, std::vector<Step>, std::greater<>> queue;
    std::vector<double> along(firstPoint_.back(), std::numeric_limits<double>::infinity());
    std::vector<SegmentGrid::Hit> hits;
    grid_.within(from, riverReachKm, hits);
    for (const SegmentGrid::Hit& h : hits)
        for (uint32_t k : {h.index, h.index + 1}) {
            const uint32_t id = firstPoint_[h.line] + k;
            // Both ends of each nearby edge are starting points, charged with the way from `from`
            // to the edge and then along it.
            const double km = h.km + kmApart(pointOnEdge(h), lines_[h.line][k]);
            if (km < along[id]) {
                along[id] = km;
                queue.push({km, id});
            }
        }
    while (!queue.empty()) {
        const double km = queue.top().first;
        const uint32_t i = queue.top().second;
        queue.pop();
        // A point is queued again whenever a shorter way to it turns up; the longer entries left
        // behind are skipped here.
        if (km > along[i])
            continue;
        const LonLat at = pointAt(i);
        // Tested when a point is taken out, not when it is queued, so the first open water met is
        // the nearest along the lines.
        if (atOpenWater(at))
            return WaterReached{{std::remainder(at.lon, 360.0), at.lat}, km};
        // The limit is the straight distance from the start, not the length walked, so a winding
        // river is followed for longer than `searchKm`. A point beyond it is still tested for
        // water but not walked on from.
        if (kmApart(from, at) > searchKm)
            continue;
        auto step = [&](uint32_t j, double km2) {
            if (km + km2 < along[j]) {
                along[j] = km + km2;
                queue.push({km + km2, j});
            }
        };
        const uint32_t l = lineOf_[i];
        // Ids run on from one line to the next, so these bounds keep the walk from stepping from a
        // line's first point to the last point of the line before.
        if (i > firstPoint_[l])
            step(i - 1, kmApart(at, pointAt(i - 1)));
        if (i + 1 < firstPoint_[l + 1])
            step(i + 1, kmApart(at, pointAt(i + 1)));
        for (const auto& [j, km2] : joins_[i])
            step(j, km2);
    }
    return std::nullopt;
}

void RiverLines::linesWithin(LonLat p, double reachKm, std::vector<uint32_t>& out) const
{
    std::vector<SegmentGrid::Hit> hits;
    grid_.within(p, reachKm, hits);
    out.clear();
    // Compares with the last entry alone, so a line is listed once where its hits follow one
    // another.
    for (const SegmentGrid::Hit& h : hits)
        if (out.empty() || out.back() != h.line)
            out.push_back(h.line);
}

double RiverLines::kmToLine(LonLat p, double reachKm) const
{
    SegmentGrid::Hit hit;
    // Infinity when no line lies within reach, so a caller's comparison with a limit fails without
    // a special case.
    return grid_.nearest(p, reachKm, hit) ? hit.km : std::numeric_limits<double>::infinity();
}

}  // namespace mkdata
