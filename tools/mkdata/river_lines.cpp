// The drawn river and canal lines and the distance to them.
#include "river_lines.h"

#include "coast_water.h"
#include "line_files.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace mkdata {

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
    for (const auto& line : lines_) {
        grid_.addLine(line, false);
        Box b{180, -180, 90, -90};
        for (const LonLat& p : line) {
            const double lon = std::remainder(p.lon, 360.0);
            b.west = std::min(b.west, lon);
            b.east = std::max(b.east, lon);
            b.south = std::min(b.south, p.lat);
            b.north = std::max(b.north, p.lat);
        }
        boxes_.push_back(b);
    }
    grid_.finish();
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
    const std::vector<LonLat>& pts = grid_.points(hit.line);
    const LonLat a = pts[hit.index], b = pts[(hit.index + 1) % pts.size()];
    LonLat at{a.lon + (b.lon - a.lon) * hit.t, a.lat + (b.lat - a.lat) * hit.t};
    at.lon = std::remainder(at.lon, 360.0);
    return at;
}

std::optional<RiverLines::WaterReached> RiverLines::waterAlongLines(LonLat from, const CoastWater& coast,
                                                                    double searchKm) const
{
    // The points of the lines near enough, numbered; their neighbours along
    // each line and, through cells of about riverReachKm, on other lines.
    const double latReach = searchKm / 111.2;
    const double lonReach = latReach / std::max(0.01, std::cos(from.lat * M_PI / 180));
    const double fromLon = std::remainder(from.lon, 360.0);
    std::vector<LonLat> pts;
    std::vector<std::vector<uint32_t>> next;
    QHash<qint64, std::vector<uint32_t>> cells;
    const double cellDeg = riverReachKm / 111.2;
    auto cellOf = [&](LonLat p, int dx, int dy) {
        const qint64 x = qint64(std::floor(std::remainder(p.lon, 360.0) / cellDeg)) + dx;
        const qint64 y = qint64(std::floor(p.lat / cellDeg)) + dy;
        return x * 1000003 + y;
    };
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Box& b = boxes_[l];
        if (b.south > from.lat + latReach || b.north < from.lat - latReach || b.west > fromLon + lonReach ||
            b.east < fromLon - lonReach)
            continue;
        for (size_t k = 0; k < lines_[l].size(); ++k) {
            const auto id = uint32_t(pts.size());
            pts.push_back(lines_[l][k]);
            next.emplace_back();
            if (k > 0) {
                next[id].push_back(id - 1);
                next[id - 1].push_back(id);
            }
            cells[cellOf(pts.back(), 0, 0)].push_back(id);
        }
    }
    for (uint32_t i = 0; i < pts.size(); ++i)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (uint32_t j : cells.value(cellOf(pts[i], dx, dy)))
                    if (j != i && kmApart(pts[i], pts[j]) <= riverReachKm)
                        next[i].push_back(j);

    // From the lines by the point, the nearest water along them.
    using Step = std::pair<double, uint32_t>;
    std::priority_queue<Step, std::vector<Step>, std::greater<>> queue;
    std::vector<double> along(pts.size(), std::numeric_limits<double>::infinity());
    for (uint32_t i = 0; i < pts.size(); ++i) {
        const LonLat a = pts[i];
        const bool near = kmApart(from, a) <= riverReachKm ||
                          std::any_of(next[i].begin(), next[i].end(), [&](uint32_t j) {
                              if (j != i + 1 && j + 1 != i)
                                  return false;
                              // The point's distance from the edge to its neighbour.
                              const LocalXy p = localKm(from, a), q = localKm(from, pts[j]);
                              const double dx = q.x - p.x, dy = q.y - p.y, len = dx * dx + dy * dy;
                              const double t = len == 0 ? 0 : std::clamp(-(p.x * dx + p.y * dy) / len, 0.0, 1.0);
                              return std::hypot(p.x + t * dx, p.y + t * dy) <= riverReachKm;
                          });
        if (near) {
            along[i] = 0;
            queue.push({0, i});
        }
    }
    while (!queue.empty()) {
        const auto [km, i] = queue.top();
        queue.pop();
        if (km > along[i])
            continue;
        if (coast.byOpenWater(pts[i], riverReachKm))
            return WaterReached{{std::remainder(pts[i].lon, 360.0), pts[i].lat}, km};
        for (uint32_t j : next[i]) {
            const double to = km + kmApart(pts[i], pts[j]);
            if (to < along[j]) {
                along[j] = to;
                queue.push({to, j});
            }
        }
    }
    return std::nullopt;
}

double RiverLines::kmToLine(LonLat p, double reachKm) const
{
    SegmentGrid::Hit hit;
    return grid_.nearest(p, reachKm, hit) ? hit.km : std::numeric_limits<double>::infinity();
}

}  // namespace mkdata
